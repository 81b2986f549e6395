#include "app/messages/MessagesWindows.h"

#include "app/messages/Half_PostSessionMessage.h"
#include "app/messages/Half_Rate.h"
#include "engine/assets/Prefabs.h"

void MessagesWindows::registerAll() {
    // ---- post-session messages ----
    engine::Prefabs::registerFactory(Half_PostSessionMessage::kAsset,
                                     [](engine::Node* p) { return Half_PostSessionMessage::build(p); });
    engine::Prefabs::registerFactory(Half_Rate::kAsset, [](engine::Node* p) { return Half_Rate::build(p); });
}
