#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/pets/PetWalker.h"
#include "app/pets/TurtleFigure.h"
#include "app/pets/WalkerRules.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

class TurtleManager;
class turtleDropSmokeEffect;

// One turtle on the orchard: it strolls the land grid in short straight
// walks on a 0.5 s tick, rests between them, yields to the others, shows its
// hunger, plays its effects, and is picked up, dragged and dropped by touch;
// a tap opens its sheet. The tick's decisions are WalkerRules'; this class
// moves the figure, draws it and takes the touches.
class PetPathScript : public engine::Component,
                      public PetWalker,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerUpHandler,
                      public engine::ui::PointerClickHandler,
                      public engine::ui::BeginDragHandler,
                      public engine::ui::DragHandler,
                      public engine::ui::EndDragHandler {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.5f;
    // How fast the figure walks, in cells a second.
    static constexpr float kWalkSpeed = 1.25f;
    // The figure's size on a cell, and how far above the cell's centre its box sits
    // so that its feet stand a little below the centre.
    static constexpr float kScale = 0.5f;
    static constexpr float kLift = 26;
    static constexpr float kDragEvery = 0.01f;
    enum Particle { EatSparkle = 0, FullGlow = 1, LandingSmoke = 2 };

    // Builds a walker of kind `petId` under `layer` (cells `cell` units wide), inactive until Init.
    static PetPathScript* create(engine::Node* layer, int petId, float cell);

    void Init(LandCell cell, Data_Pet* record, bool fromEgg, TurtleManager* manager);
    void SetInitPos(LandCell cell);
    // The record moved in its manager's list.
    void rebind(Data_Pet* record) { pet_ = record; }

    // PetWalker
    Data_Pet& pet_data_ref() override { return *pet_; }
    LandCell currentCell() const override { return state.current; }
    float worldX() const override { return posX_; }
    float worldZ() const override { return posZ_; }
    void PlayOrPause(bool play) override;
    void PlayAnim(const std::string& name) override;
    void PlayPrevAnim() override;
    void ShowEyes(const std::string& name) override;
    void RefreshSatietyVisual() override;
    void StartOrEndActivity(bool start, bool won) override;
    void EatEffect() override;
    void WinEffect() override;
    void CelebrateEffect() override;
    bool isShowEffect() const override { return isShowEffect_; }

    void CheckFullParticle();
    void ShowParticle(int index, float seconds);
    void Rotate(int direction);
    void NextLandPos();
    void SeekPath();
    void UpdatePosList();
    void WalkBack();
    LandCell GetNearestLandPos();
    static bool CheckForDirection(LandCell cell, int direction) { return LandGrid::CheckForDirection(cell, direction); }
    // The cell is land; with `inView`, also within three columns of the orchard camera.
    static bool CheckLandBoundry(LandCell cell, bool inView);
    void BornEffect();
    // One 0.5 s decision (the tick's timer calls it; tests may too).
    void Tick();

    bool isIdle() const { return state.idle; }
    bool paused() const { return paused_; }
    bool flying() const { return isFlying_; }
    bool activity() const { return isActivity_; }
    bool agentArrived() const;
    const std::string& current_anim() const { return current_anim_; }
    const std::string& previous_anim() const { return previous_anim_; }
    const std::string& eyes() const { return figure_.eyes(); }
    int toward_direction() const { return state.facing; }
    const std::array<LandCell, 2>& pos_list() const { return state.reserved; }
    bool particleShown(int index) const;
    // The figure's world position in cells (a drop, a test).
    void setWorldPosition(float x, float z);

    // The walk state the tick reads and changes.
    WalkerState state;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void onPointerClick(engine::ui::PointerEvent& e) override;
    void onBeginDrag(engine::ui::PointerEvent& e) override;
    void onDrag(engine::ui::PointerEvent& e) override;
    void onEndDrag(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "PetPathScript"; }

private:
    std::size_t self() const;
    int satiety() const { return pet_ ? pet_->satiety_val : 0; }
    void Release();
    void Tap();
    void Drop();
    void place();
    void sound(const char* key, float volume, float pitch);
    // Remembers the animation and facing an effect changes, and puts them back at its end.
    void beginEffect(bool pause);
    void endEffect();
    int cameraSide() const;
    // Turns a turtle facing along z toward the camera's side: the effect's delay,
    // 1 s after such a turn, else `sideways`.
    float faceCamera(float sideways);
    void at(float seconds, void (PetPathScript::*step)());
    // The steps of the drop and the effects, in the order they come.
    void dropLanded();
    void dropSettled();
    void bornSound();
    void bornEnd();
    void jump();
    void eat();
    void eatSparkle();
    void celebrateSound();
    void animateParticles(float dt);

    TurtleManager* manager_ = nullptr;
    Data_Pet* pet_ = nullptr;
    TurtleFigure figure_;
    float cell_ = 150;
    float posX_ = 0, posZ_ = 0;
    // The walking agent: straight to its target at kWalkSpeed while it may move.
    float targetX_ = 0, targetZ_ = 0;
    bool agentStopped_ = false;
    // A drop's glide to its cell.
    float glideFromX_ = 0, glideFromZ_ = 0, glideT_ = -1;
    LandCell dropCell_;

    bool is_from_egg_ = false;
    bool isPointerDown_ = false, isShowEffect_ = false, isFlying_ = false, isActivity_ = false;
    bool dragging_ = false;
    bool tapPending_ = false;
    bool paused_ = false;
    float timeCount_ = 0;
    std::string current_anim_, previous_anim_;
    std::string rememberedAnim_;
    int rememberedFacing_ = LandGrid::MinusX;

    engine::Tween tweener_;
    engine::Tween fly_tweener_;
    std::array<engine::Node*, 3> particles_{};
    std::array<float, 3> particleAge_{};
    std::array<engine::Tween, 3> particleOff_{};
    turtleDropSmokeEffect* smoke_ = nullptr;
    std::vector<LandCell> petposList_;
};
