/*
 * Runs one turtle on the field with two clocks. A repeating timer calls Tick, which lets
 * WalkerRules decide and sets a target cell; the frame update then moves the figure toward that
 * target or along a drop's glide. Touches and effects hold the walk by pausing the timer and the
 * movement together, and isShowEffect_ marks the time in which touches are ignored. The node comes
 * out of create inactive, Init places it and shows it, and start begins the timer. The manager
 * answers questions about other turtles' cells and hears when this one's change.
 */
#include "app/pets/PetPathScript.h"

#include <algorithm>
#include <cmath>

#include "app/orchard/OrchardService.h"
#include "app/pets/DropCell.h"
#include "app/pets/PetSheetLink.h"
#include "app/pets/TurtleManager.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/effects/turtleDropSmokeEffect.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Node;

namespace {
// The animation names, made once: the tick plays them without making texts.
const std::string kIdle1 = "Idle1", kRest1 = "Rest1", kRest2 = "Rest2", kWalk = "Walk", kStand = "Stand",
                  kDrag = "Drag", kJump = "Jump", kEat = "Eat";
const std::string kSmile = "smile", kSpiral = "spiral", kDot = "dot", kX = "x";

// PlayAnim sets state.idle from this, so standing, being dragged, jumping and eating do not count
// as resting.
bool idleName(const std::string& a) { return a == kIdle1 || a == kRest1 || a == kRest2; }

Node* sprite(Node* parent, const char* name, const char* sprite, engine::Vec2 size, engine::Vec2 at) {
    auto* img = ui::UiFactory::image(parent, name, engine::Color::white(), size);
    img->setSprite(sprite);
    // The pictures let touches through, so that the clear "Hit" image decides where the turtle can
    // be grabbed.
    img->raycastTarget = false;
    ui::RectTransform::of(img->node())->anchoredPosition = at;
    return img->node();
}
}  // namespace

PetPathScript* PetPathScript::create(Node* layer, int petId, float cell) {
    TurtleFigure figure = TurtleFigure::build(layer, petId);
    Node* root = figure.root;
    root->localScale = {kScale, kScale, 1};
    // The touch area: the shell and head, clear.
    auto* hit = ui::UiFactory::image(root, "Hit", engine::Color(1, 1, 1, 0), {200, 170});
    ui::RectTransform::of(hit->node())->anchoredPosition = {0, -30};
    // Moved to the front of the child list, so that index 1, given to the glow further down, is
    // the place right behind it and before the other children.
    hit->node()->setAsFirstSibling();
    // The three effects: the eating sparkle, the "full" glow, the landing smoke.
    Node* eat = ui::UiFactory::node(root, "EatSparkle");
    ui::RectTransform::of(eat)->anchoredPosition = {70, 20};
    sprite(eat, "Sparkle", "turtles/fx/eat_sparkle", {96, 96}, {0, 0});
    sprite(eat, "Heart", "turtles/fx/eat_heart", {72, 72}, {-30, 10});
    eat->setActive(false);
    Node* full = ui::UiFactory::node(root, "FullGlow");
    ui::RectTransform::of(full)->anchoredPosition = {0, -100};
    sprite(full, "Glow", "turtles/fx/full_glow", {256, 128}, {0, 0});
    sprite(full, "StarA", "turtles/fx/full_star", {48, 48}, {-70, 40});
    sprite(full, "StarB", "turtles/fx/full_star", {40, 40}, {75, 70});
    full->setActive(false);
    // The glow lies on the ground, under the turtle.
    full->setSiblingIndex(1);
    auto* smoke = turtleDropSmokeEffect::build(root, 220);
    ui::RectTransform::of(smoke->node())->anchoredPosition = {0, -90};

    auto* w = root->addComponent<PetPathScript>();
    w->figure_ = figure;
    w->cell_ = cell;
    w->particles_ = {eat, full, smoke->node()};
    w->smoke_ = smoke;
    w->petposList_.reserve(24);
    root->setActive(false);
    return w;
}

// The record is borrowed, not owned: when it moves in memory, rebind has to follow. Tick does
// nothing on a null record, but pet_data_ref must not be called then.
void PetPathScript::Init(LandCell cell, Data_Pet* record, bool fromEgg, TurtleManager* manager) {
    manager_ = manager;
    pet_ = record;
    is_from_egg_ = fromEgg;
    SetInitPos(cell);
    figure_.face(state.facing);
    node()->setActive(true);
    CheckFullParticle();
}

// Position, target, current, next and both reserved cells all become the same cell, so the turtle
// counts as arrived and stands still until a tick picks somewhere to go.
void PetPathScript::SetInitPos(LandCell cell) {
    state.current = state.next = cell;
    state.reserved = {cell, cell};
    setWorldPosition(static_cast<float>(cell.x), static_cast<float>(cell.z));
    targetX_ = posX_;
    targetZ_ = posZ_;
}

void PetPathScript::setWorldPosition(float x, float z) {
    posX_ = x;
    posZ_ = z;
    place();
}

void PetPathScript::place() {
    // Cells become layer units, with z as the height: at 150 units a cell, (-2, -1) lies at x =
    // -300 and y = -150 + 26 = -124.
    ui::RectTransform::of(node())->anchoredPosition = {posX_ * cell_, posZ_ * cell_ + kLift};
}

// Without a manager this is the largest size_t, which is no list index.
std::size_t PetPathScript::self() const { return manager_ ? manager_->indexOf(this) : static_cast<std::size_t>(-1); }

void PetPathScript::start() {
    SeekPath();
    tweener_ = tween(engine::TweenManager::get().timer(kTickSeconds));
    tweener_.setLoops(-1).onStepComplete([this] { Tick(); });
    // A pause asked for before start met no running timer, so it is applied here. BornEffect comes
    // later still, because it pauses the timer made above.
    if (paused_) tweener_.pause();
    if (is_from_egg_) {
        is_from_egg_ = false;
        BornEffect();
    }
}

void PetPathScript::onEnable() {
    // The animator starts over from its default state when shown again.
    if (!current_anim_.empty() && figure_.animator) figure_.animator->setTrigger(current_anim_);
}

// The first two timers call back into this walker and those in particleOff_ touch its effect
// nodes, so none of them may fire once it is gone.
void PetPathScript::onDestroy() {
    tweener_.kill();
    fly_tweener_.kill();
    for (engine::Tween& t : particleOff_) t.kill();
}

// Saved on pause as well as on quit, since a mobile system may end a paused app without a quit
// call.
void PetPathScript::onApplicationPause(bool paused) {
    if (paused && manager_) manager_->SaveCells();
}

void PetPathScript::onApplicationQuit() {
    if (manager_) manager_->SaveCells();
}

// Exact comparison works because the last step of a walk in update sets the position to the target
// itself instead of close to it.
bool PetPathScript::agentArrived() const { return posX_ == targetX_ && posZ_ == targetZ_; }

void PetPathScript::update() {
    const float dt = static_cast<float>(engine::Engine::current().time().deltaTime);
    // Still set at this point, it means that no click has followed the release, so the pause made
    // by the press is lifted, unless the sheet shows this turtle.
    if (tapPending_) {
        tapPending_ = false;
        if (PetSheetLink::get().shown() != this && !isShowEffect_) PlayOrPause(true);
    }
    // glideT_ runs from 0 to 1, and -1 means no glide. The glide is tested before the walk,
    // because after a quick drag the flying and dragging flags are both clear and the walk would
    // otherwise pull toward the old target.
    if (glideT_ >= 0) {
        // A drop: 0.2 s to the cell's centre.
        glideT_ = std::min(1.f, glideT_ + dt / 0.2f);
        setWorldPosition(glideFromX_ + (static_cast<float>(dropCell_.x) - glideFromX_) * glideT_,
                         glideFromZ_ + (static_cast<float>(dropCell_.z) - glideFromZ_) * glideT_);
        if (glideT_ >= 1) glideT_ = -1;
    } else if (!agentStopped_ && !isFlying_ && !dragging_ && !agentArrived()) {
        const float dx = targetX_ - posX_, dz = targetZ_ - posZ_;
        const float left = std::sqrt(dx * dx + dz * dz);
        // At 0.02 s a frame a step is 0.025 cells, and one cell takes 0.8 s. A step that would
        // reach or pass the target lands on it; `left` is above zero when the division runs.
        const float step = kWalkSpeed * dt;
        if (step >= left) setWorldPosition(targetX_, targetZ_);
        else setWorldPosition(posX_ + dx / left * step, posZ_ + dz / left * step);
    }
    animateParticles(dt);
}

void PetPathScript::animateParticles(float dt) {
    // The landing smoke, index 2, is left out here because it has a component of its own.
    for (std::size_t i = 0; i < 2; ++i) {
        Node* p = particles_[i];
        if (!p || !p->activeSelf()) continue;
        particleAge_[i] += dt;
        const float t = particleAge_[i];
        if (i == EatSparkle) {
            // Rises and swells over its second, then fades as it goes.
            const float s = 0.6f + 0.6f * std::min(1.f, t);
            // At t = 0.5 the scale is 0.9 and the height 50; from t = 1 on they stay at 1.2 and
            // 80.
            p->localScale = {s, s, 1};
            ui::RectTransform::of(p)->anchoredPosition = {70, 20 + 60 * std::min(1.f, t)};
        } else {
            // The stars rise from the glow, one after the other, over and over.
            for (std::size_t c = 2; c < p->childCount() && c < 4; ++c) {
                const float phase = std::fmod(t * 0.6f + (c == 2 ? 0.f : 0.5f), 1.f);
                auto* rt = ui::RectTransform::of(p->child(c));
                rt->anchoredPosition.y = 30 + 120 * phase;
                p->child(c)->localScale = {1 - 0.6f * phase, 1 - 0.6f * phase, 1};
            }
        }
    }
}

void PetPathScript::Tick() {
    if (!pet_) return;
    const bool active = node()->activeInHierarchy();
    // A hidden turtle still passes its tick to the rules, but the outcome is dropped, so nothing
    // is drawn or steered.
    if (!active) {
        WalkerRules::Tick(state, false, false, satiety(), {});
        return;
    }
    // Brings the reserved cells up to date with the figure's position before the rules read them.
    UpdatePosList();
    // Both flags are taken before the rules run, because that call may change isStart and isEnd
    // and the tests below need the state the tick began with.
    const bool waiting = state.isStart && state.isEnd;
    const bool walking = state.isStart && !state.isEnd;
    const std::size_t me = self();
    const WalkerRules::Outcome out = WalkerRules::Tick(state, true, agentArrived(), satiety(),
        [this, me](const LandCell* cells, std::size_t n) { return manager_ && manager_->CheckCollision_2(cells, n, me); });
    if (out.turned) figure_.face(state.facing);
    switch (out.anim) {
        case WalkerRules::Anim::Walk:
            PlayAnim(kWalk);
            ShowEyes(kSmile);
            break;
        case WalkerRules::Anim::Idle1: PlayAnim(kIdle1); break;
        case WalkerRules::Anim::Rest1: PlayAnim(kRest1); break;
        case WalkerRules::Anim::None: break;
    }
    if (out.spiralEyes) ShowEyes(kSpiral);
    if (out.seekPath) SeekPath();
    // isStart going from true to false during a wait means that the wait has just ended.
    if (waiting && !state.isStart && manager_) manager_->CellsChanged();
    // A wait that counted, or a walk still under way, ends the tick here.
    if (waiting || (walking && !state.isEnd)) return;
    // Reached when a walk ended in this tick or when the tick began with isStart false. Facing and
    // idle may have changed since the first update, so the cells are worked out again.
    UpdatePosList();
}

void PetPathScript::UpdatePosList() {
    state.reserved = WalkerRules::ReservedCells(posX_, posZ_, state.facing, state.idle);
    // A resting turtle reserves its cells but starts no collision check; that is left to those on
    // the move.
    if (!state.idle && manager_) manager_->CheckCollision(state.reserved[0], state.reserved[1], self());
}

void PetPathScript::NextLandPos() {
    const std::size_t me = self();
    const WalkChoice::Result plan = WalkChoice::Choose(state.current, state.facing,
        [this, me](const LandCell* cells, std::size_t n) { return manager_ && manager_->CheckCollision_2(cells, n, me); });
    // With no walk to make, next and facing stay as they were. Otherwise the new cell is just
    // noted: the figure does not head there until SeekPath copies it to the target.
    if (!plan.walks) return;
    state.next = plan.next;
    Rotate(plan.direction);
}

void PetPathScript::SeekPath() {
    targetX_ = static_cast<float>(state.next.x);
    targetZ_ = static_cast<float>(state.next.z);
}

void PetPathScript::WalkBack() {
    state.next = WalkerRules::WalkBackTarget(state.reserved, state.facing);
    // The way back should lead to the first reserved cell. Any other result is logged with its
    // numbers, and the turtle still walks to it.
    if (!(state.next == state.reserved[0])) {
        const auto cell = [](LandCell c) { return "(" + std::to_string(c.x) + ", 0, " + std::to_string(c.z) + ")"; };
        engine::Log::error(std::to_string(pet_ ? pet_->pet_id : -1) + " , Arrow=" + std::to_string(state.facing) +
                           " , next=" + cell(state.next) + " , " + cell(state.reserved[0]) + " , " + cell(state.reserved[1]));
    }
    SeekPath();
}

void PetPathScript::Rotate(int direction) {
    if (direction == state.facing) return;
    state.facing = direction;
    figure_.face(direction);
}

// Ignored in both directions while an effect or activity runs. Whoever starts one must therefore
// pause first and raise the flag afterwards, and whoever ends it must lower the flag before
// resuming.
void PetPathScript::PlayOrPause(bool play) {
    if (isShowEffect_ || isActivity_) return;
    paused_ = !play;
    agentStopped_ = !play;
    if (play) tweener_.play();
    else tweener_.pause();
}

void PetPathScript::PlayAnim(const std::string& name) {
    // A hidden figure gets no trigger, but the name is kept below, and onEnable plays it when the
    // turtle is shown again.
    if (figure_.animator && node()->activeInHierarchy()) figure_.animator->setTrigger(name);
    if (current_anim_ != name) current_anim_ = name;
    state.idle = idleName(current_anim_);
}

void PetPathScript::PlayPrevAnim() {
    if (!previous_anim_.empty()) PlayAnim(previous_anim_);
}

void PetPathScript::ShowEyes(const std::string& name) { figure_.showEyes(name); }

void PetPathScript::RefreshSatietyVisual() {
    CheckFullParticle();
    // A turtle without a record gets the same eyes as one with no energy left.
    ShowEyes(pet_ && pet_->satiety_val > 0 ? kSmile : kSpiral);
}

void PetPathScript::CheckFullParticle() {
    Node* p = particles_[FullGlow];
    if (!p || !pet_) return;
    const bool full = pet_->is_full();
    // Acts on a change alone, so repeated checks do not restart a glow that is already showing.
    if (p->activeSelf() != full) {
        particleAge_[FullGlow] = 0;
        p->setActive(full);
    }
}

bool PetPathScript::particleShown(int index) const {
    const Node* p = particles_[static_cast<std::size_t>(index)];
    return p && p->activeSelf();
}

void PetPathScript::ShowParticle(int index, float seconds) {
    Node* p = particles_[static_cast<std::size_t>(index)];
    if (!p) return;
    // Off and on again, so it starts over.
    p->setActive(false);
    particleAge_[static_cast<std::size_t>(index)] = 0;
    p->setActive(true);
    engine::Tween& off = particleOff_[static_cast<std::size_t>(index)];
    // An earlier timer would cut the new showing short: a 1 s effect shown again after 0.6 s would
    // vanish 0.4 s later.
    off.kill();
    off = tween(engine::TweenManager::get().timer(seconds));
    off.onComplete([p] { p->setActive(false); });
}

bool PetPathScript::CheckLandBoundry(LandCell cell, bool inView) {
    if (!LandGrid::IsLand(cell)) return false;
    if (!inView) return true;
    // A camera at column -4.3 gives the centre -4, so columns -7 to -1 count as in view.
    const int centre = static_cast<int>(std::ceil(OrchardService::get().cameraCellX()));
    return cell.x >= centre - 3 && cell.x <= centre + 3;
}

LandCell PetPathScript::GetNearestLandPos() {
    if (manager_) manager_->GetAllPetPos(petposList_, self());
    const LandCell c = DropCell::Find(posX_, posZ_, OrchardService::get().cameraCellX(), petposList_, state.reserved[0]);
    // The found cell is taken over at once, while the figure still hangs where the finger let go;
    // posX_ and posZ_ are left for the glide to change.
    state.current = state.next = c;
    state.reserved = {c, c};
    return c;
}

void PetPathScript::sound(const char* key, float volume, float pitch) { SoundService::get().playEffect(key, volume, pitch); }

// ---- touch

void PetPathScript::onPointerDown(ui::PointerEvent&) {
    if (isShowEffect_) return;
    isPointerDown_ = true;
    dragging_ = false;
    OrchardService::get().markPressOnPlotOrTurtle(true);
    PlayOrPause(false);
    fly_tweener_.kill();
    // Holding for kHoldSeconds lifts the turtle without any movement; a drag or a release before
    // that kills this timer.
    fly_tweener_ = tween(engine::TweenManager::get().timer(kHoldSeconds));
    fly_tweener_.onComplete([this] {
        // An effect that began during the press (a celebration) keeps the turtle on the ground.
        if (isShowEffect_) return;
        isFlying_ = true;
        ShowEyes(kX);
        PlayAnim(kDrag);
        sound("woosh3", 0.2975f, 0.8f);
    });
}

void PetPathScript::onBeginDrag(ui::PointerEvent&) {
    if (isShowEffect_ || !isPointerDown_) return;
    // A drag lifts the turtle by itself; left running, the hold timer would play the lift and its
    // sound a second time.
    fly_tweener_.kill();
    dragging_ = true;
    // Starts the count at the limit, so the first onDrag moves the figure without waiting.
    timeCount_ = kDragEvery;
    ShowEyes(kX);
    PlayAnim(kDrag);
    if (!isFlying_) sound("woosh3", 0.2975f, 0.8f);
}

void PetPathScript::onDrag(ui::PointerEvent& e) {
    if (isShowEffect_ || !isPointerDown_) {
        dragging_ = false;
        return;
    }
    timeCount_ += static_cast<float>(engine::Engine::current().time().deltaTime);
    if (timeCount_ < kDragEvery) return;
    timeCount_ = 0;
    // The pointer on the land's plane: the layer the turtles stand in.
    const engine::Vec2 local = ui::RectTransform::of(node()->parent())->worldToLocalPoint(e.position);
    float x = std::clamp(local.x / cell_, static_cast<float>(LandGrid::landXmin), static_cast<float>(LandGrid::landXmax));
    // place adds kLift when drawing, so it is taken off here; otherwise the figure would float 26
    // units above the pointer.
    float z = std::clamp((local.y - kLift) / cell_, static_cast<float>(LandGrid::landZmin), static_cast<float>(LandGrid::landZmax));
    // The clamps give a rectangle, and this keeps the figure out of one corner of it: (-0.5, -0.4)
    // becomes (-0.5, -1).
    if (x < 0 && z > -1) z = -1;
    setWorldPosition(x, z);
}

void PetPathScript::onEndDrag(ui::PointerEvent&) { Release(); }

void PetPathScript::onPointerUp(ui::PointerEvent&) { Release(); }

void PetPathScript::Release() {
    // Pointer up and end of drag both lead here. The first one clears isPointerDown_, so the
    // second returns and the turtle is dropped once.
    if (isShowEffect_ || !isPointerDown_) return;
    isPointerDown_ = false;
    fly_tweener_.kill();
    if (!dragging_ && !isFlying_) {
        // A tap: the click that follows opens the sheet. Let go off the turtle,
        // no click comes, and the walker must not stay paused by the press.
        tapPending_ = true;
        return;
    }
    Drop();
}

void PetPathScript::onPointerClick(ui::PointerEvent&) {
    tapPending_ = false;
    Tap();
    // Nothing took the walker over (no sheet on this run): it walks on.
    if (PetSheetLink::get().shown() != this && !isShowEffect_ && !isFlying_) PlayOrPause(true);
}

void PetPathScript::Tap() {
    if (HubService::get().blocked() || dragging_ || isShowEffect_ || isFlying_) return;
    if (PetSheetLink::get().shown() != this) PetSheetLink::get().Open(*this);
    // Noted before kStand takes its place, so that PlayPrevAnim can bring it back.
    previous_anim_ = current_anim_;
    PlayAnim(kStand);
    if (satiety() <= 0) ShowEyes(kSpiral);
    sound("dot", 1, 1);
}

// The drop takes 0.4 s in three steps: the glide, dropLanded after 0.2 s with the resting pose,
// and dropSettled 0.2 s later. isShowEffect_ stays up throughout, so a new press cannot interrupt
// it.
void PetPathScript::Drop() {
    dragging_ = false;
    dropCell_ = GetNearestLandPos();
    isShowEffect_ = true;
    glideFromX_ = posX_;
    glideFromZ_ = posZ_;
    glideT_ = 0;
    at(0.2f, &PetPathScript::dropLanded);
}

void PetPathScript::dropLanded() {
    if (satiety() <= 0) {
        PlayAnim(kRest1);
        ShowEyes(kSpiral);
    } else {
        PlayAnim(engine::Random::range(0, 2) == 0 ? kIdle1 : kRest1);
        ShowEyes(kSmile);
    }
    at(0.2f, &PetPathScript::dropSettled);
}

void PetPathScript::dropSettled() {
    sound("turtle_drop", 1, 1);
    ShowParticle(LandingSmoke, 0.5f);
    // Both flags set is the state Tick treats as waiting, so the turtle rests before it strolls
    // again.
    state.isStart = state.isEnd = true;
    state.waitTime = engine::Random::range(6, 11);
    // Points the target at the drop cell; the one from before the lift would draw the turtle back
    // as soon as it may move.
    SeekPath();
    isShowEffect_ = false;
    isFlying_ = false;
    PlayOrPause(true);
    // The reserved cells must follow the new position before the manager is told of the change and
    // the cells are saved.
    UpdatePosList();
    if (manager_) {
        manager_->CellsChanged();
        manager_->SaveCells();
    }
}

// ---- effects

void PetPathScript::at(float seconds, void (PetPathScript::*step)()) {
    // The delay counts from this call, so several calls in a row are all timed from the same
    // moment and not one after another.
    tween(engine::TweenManager::get().timer(seconds)).onComplete([this, step] { (this->*step)(); });
}

int PetPathScript::cameraSide() const {
    // A camera exactly at the turtle's x counts as the MinusX side.
    return OrchardService::get().cameraCellX() > posX_ ? LandGrid::PlusX : LandGrid::MinusX;
}

void PetPathScript::beginEffect(bool pause) {
    if (pause) PlayOrPause(false);
    rememberedAnim_ = current_anim_;
    rememberedFacing_ = state.facing;
    isShowEffect_ = true;
}

void PetPathScript::endEffect() {
    if (!rememberedAnim_.empty()) PlayAnim(rememberedAnim_);
    // Takes back the turn that faceCamera may have made.
    Rotate(rememberedFacing_);
    isShowEffect_ = false;
    // While the sheet shows this turtle, the end of an effect does not set it walking.
    if (PetSheetLink::get().shown() != this) PlayOrPause(true);
}

// Sound at 0.5 s, jump at 1 s, end at 2.3 s. It skips beginEffect, so the earlier facing is not
// restored and the turtle sets off facing PlusX.
void PetPathScript::BornEffect() {
    PlayOrPause(false);
    isShowEffect_ = true;
    Rotate(LandGrid::PlusX);
    at(0.5f, &PetPathScript::bornSound);
    at(1.0f, &PetPathScript::jump);
    at(2.3f, &PetPathScript::bornEnd);
}

void PetPathScript::bornSound() { sound("upgrade", 0.8f, 1); }
void PetPathScript::jump() { PlayAnim(kJump); }

void PetPathScript::bornEnd() {
    isShowEffect_ = false;
    PlayOrPause(true);
}

float PetPathScript::faceCamera(float sideways) {
    if (LandGrid::AlongX(state.facing)) return sideways;
    // Facing into or out of the field: first turn toward the side the learner looks from.
    Rotate(cameraSide());
    return 1;
}

// A turtle facing along x eats at 0.5 s, sparkles at 1.5 s and is done at 2.25 s; one that must
// turn first does so at 1, 2 and 2.75 s.
void PetPathScript::EatEffect() {
    if (isShowEffect_) return;
    beginEffect(false);
    const float delay = faceCamera(0.5f);
    at(delay, &PetPathScript::eat);
    at(delay + 1.75f, &PetPathScript::endEffect);
}

void PetPathScript::eat() {
    if (figure_.animator) figure_.animator->resetTrigger(kEat);
    PlayAnim(kEat);
    // Eyes follow the energy at the moment of eating: at zero or below they are dots instead of a
    // smile.
    ShowEyes(satiety() <= 0 ? kDot : kSmile);
    at(1.0f, &PetPathScript::eatSparkle);
}

void PetPathScript::eatSparkle() { ShowParticle(EatSparkle, 1); }

void PetPathScript::WinEffect() {
    beginEffect(false);
    // The jump comes at once or, after a turn, at 1 s; the effect ends 2 s after the jump begins.
    const float delay = faceCamera(0);
    at(delay, &PetPathScript::jump);
    at(delay + 2, &PetPathScript::endEffect);
}

void PetPathScript::CelebrateEffect() {
    beginEffect(true);
    // The returned delay is not used: the jump comes at 0.5 s whether or not the turtle had to
    // turn.
    faceCamera(0);
    sound("pop_correct_smaller", 0.7f, 1);
    at(0.5f, &PetPathScript::jump);
    at(0.6f, &PetPathScript::celebrateSound);
    at(3.0f, &PetPathScript::endEffect);
}

void PetPathScript::celebrateSound() { sound("celebrate", 0.45f, 1); }

void PetPathScript::StartOrEndActivity(bool start, bool won) {
    if (start) {
        PlayOrPause(false);
        isActivity_ = true;
        return;
    }
    // Lowered first, since PlayOrPause does nothing while it is set. After a win the walk stays
    // paused through the jump, and endEffect resumes it.
    isActivity_ = false;
    if (won) WinEffect();
    else PlayOrPause(true);
}
