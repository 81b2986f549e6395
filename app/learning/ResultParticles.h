#pragma once
#include <memory>

// The result page's celebration particles, asked for an emission rate per
// second (0 stops them). The particle effects themselves belong to the
// window framework's effects and are not built yet: until they are, the
// default keeps the rate it was asked for and notes once in the log that
// no particles show. The effects install their own and drop this default.
class ResultParticles {
public:
    virtual ~ResultParticles() = default;
    virtual void setEmissionRate(float perSecond);
    float emissionRate() const { return rate_; }

    static ResultParticles& get();
    // Null puts the default back.
    static void install(std::shared_ptr<ResultParticles> particles);

protected:
    float rate_ = 0;
};
