/*
 * Decides after a session whether a message is due, picks one of the due kinds at random and books
 * what the learner does with it. A check goes through the chance roll, the daily limit and then
 * each kind's own rules. The picked kind is kept in GateState, and the three booking calls act
 * only while their argument matches it. Each booking changes the in-memory storage first and then
 * writes it through Save(). The expected order is a check, MessageShowed, then MessageClosed or
 * MessageConfirmed.
 */
#include "app/messages/PostSessionMessageController.h"

#include <cstdio>

#include "app/core/DataBaseScript.h"
#include "app/core/RunState.h"
#include "app/core/SqlReader.h"
#include "app/core/StoreTransaction.h"
#include "app/messages/PostSessionStoreFacts.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/locale/Utf8.h"

namespace {
using T = PostSessionMessageType;

// One run's gate: the kinds, the remembered pick and the bookkeeping.
struct GateState : engine::Service {
    std::vector<std::unique_ptr<PostSessionMessageBase>> messages = PostSessionMessageBase::All();
    T messageType = T::none;
    PostSessionMessageStorage storage;
    bool loaded = false;
};

GateState& state() { return runState<GateState>(); }

const engine::Clock* clockOrNull() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->clock() : nullptr;
}

int64_t nowSeconds() {
    const engine::Clock* c = clockOrNull();
    return c ? c->unixSeconds() : 0;
}
}  // namespace

// Zero-padded, so equal days give equal strings; empty when there is no current engine.
std::string PostSessionMessageController::TodayStr() {
    const engine::Clock* c = clockOrNull();
    if (!c) return {};
    const engine::DateTime d = engine::localNow(*c);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

PostSessionMessageStorage& PostSessionMessageController::storage() {
    GateState& s = state();
    if (!s.loaded) {
        // Set before the query, so the table is read once per run even if it yields no rows.
        s.loaded = true;
        PostSessionMessageStorage::Rows rows;
        DataBaseScript::sqlLiteActionTrans("SELECT key, value FROM User", [&](SqlReader& r) {
            while (r.Read()) rows.emplace_back(engine::utf8::trim(r.GetString(0)), engine::utf8::trim(r.GetString(1)));
        });
        s.storage.Load(rows, TodayStr());
    }
    return s.storage;
}

void PostSessionMessageController::Save() {
    PostSessionMessageStorage& st = storage();
    // Taking the rows clears the pending mark, which is why the failure branch below has to set it
    // again.
    const auto rows = st.TakeRowsToSave();
    if (rows.empty()) return;
    StoreTransaction act("post-session message");
    for (const auto& [key, value] : rows) DataBaseScript::SaveUserValue(key, value, true);
    if (!act.commit()) {
        // Kept pending: the next booking writes them again.
        st.MarkDirty();
        engine::Log::tagged(engine::LogLevel::Warning, "Messages", "The post-session bookkeeping was not saved.");
    }
}

PostSessionMessageType PostSessionMessageController::messageType() { return state().messageType; }

bool PostSessionMessageController::PassesShowChance() { return PassesShowChance(engine::Random::value()); }

bool PostSessionMessageController::CheckPostSessionMessagePage(std::string& page, bool checkShowChance) {
    PostSessionStoreFacts facts;
    return CheckPostSessionMessagePage(page, checkShowChance, facts);
}

bool PostSessionMessageController::CheckPostSessionMessagePage(std::string& page, bool checkShowChance,
                                                               PostSessionFacts& facts) {
    page.clear();
    // Rolled before storage() is touched, so a lost roll loads no bookkeeping; 0.25 passes, 0.26
    // does not.
    if (checkShowChance && !PassesShowChance()) return false;
    PostSessionMessageStorage& st = storage();
    // With a maximum of 2, a third message on the same local day is refused.
    if (!st.CheckShowedLimit(showedAmountMax, TodayStr())) return false;
    const int64_t now = nowSeconds();
    struct Due {
        // Borrowed from GateState::messages, which outlives this list.
        PostSessionMessageBase* kind;
        std::string page;
    };
    std::vector<Due> due;
    for (const auto& m : state().messages) {
        std::string p;
        if (m->CheckShow(st, now, facts, p)) due.push_back({m.get(), p});
    }
    if (due.empty()) return false;
    const Due& pick = due[static_cast<size_t>(engine::Random::range(0, static_cast<int>(due.size())))];
    state().messageType = pick.kind->Type();
    page = pick.page;
    return true;
}

// The kind stays remembered so that a close or confirm can follow; a repeated call would count
// another show.
void PostSessionMessageController::MessageShowed(PostSessionMessageType type) {
    GateState& s = state();
    if (s.messageType == T::none || s.messageType != type) return;
    PostSessionMessageStorage& st = storage();
    st.SetShowTime(type, nowSeconds());
    st.AddShowed(TodayStr());
    st.AddShowedAmount(type);
    Save();
    // OnShow runs after the save attempt, whether or not it was committed.
    for (const auto& m : s.messages)
        if (m->Type() == s.messageType) m->OnShow();
}

void PostSessionMessageController::MessageClosed(PostSessionMessageType type) {
    GateState& s = state();
    if (s.messageType == T::none || s.messageType != type) return;
    storage().AddCloseAmount(type);
    Save();
    // A second close, or a confirm after this one, now finds none and books nothing.
    s.messageType = T::none;
}

void PostSessionMessageController::MessageConfirmed(PostSessionMessageType type) {
    GateState& s = state();
    if (s.messageType == T::none || s.messageType != type) return;
    storage().AddConfirmAmount(type);
    Save();
    s.messageType = T::none;
}
