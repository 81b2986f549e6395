/*
 * Keeps the one process-wide transport, a default that fails each upload at once, until install()
 * swaps it.
 */
#include "app/core/CloudTransport.h"

namespace {
std::shared_ptr<CloudTransport>& slot() {
    static std::shared_ptr<CloudTransport> transport = std::make_shared<CloudTransport>();
    return transport;
}
}  // namespace

// Already finished on return, so a caller polling isDone() never waits.
std::shared_ptr<CloudUpload> CloudTransport::upload(int, const std::string&, double) {
    auto request = std::make_shared<CloudUpload>();
    request->finish(std::nullopt);
    return request;
}

CloudTransport& CloudTransport::get() { return *slot(); }

void CloudTransport::install(std::shared_ptr<CloudTransport> transport) {
    slot() = transport ? std::move(transport) : std::make_shared<CloudTransport>();
}
