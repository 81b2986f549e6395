/*
 * Maps the asset key of each messages page to the function that builds it, so the prefab table can
 * make the page by key.
 */
#include "app/messages/MessagesWindows.h"

#include "app/messages/Half_Info_LoginReminder.h"
#include "app/messages/Half_News.h"
#include "app/messages/Half_PostSessionMessage.h"
#include "app/messages/Half_Rate.h"
#include "engine/assets/Prefabs.h"

// Nothing is built here: a page comes into being when its factory is called with a parent node.
// The key and the builder come from the same class, so a new page needs its own line here.
void MessagesWindows::registerAll() {
    engine::Prefabs::registerFactory(Half_News::kAsset, [](engine::Node* p) { return Half_News::build(p); });
    engine::Prefabs::registerFactory(Half_Info_LoginReminder::kAsset,
                                     [](engine::Node* p) { return Half_Info_LoginReminder::build(p); });
    engine::Prefabs::registerFactory(Half_PostSessionMessage::kAsset,
                                     [](engine::Node* p) { return Half_PostSessionMessage::build(p); });
    engine::Prefabs::registerFactory(Half_Rate::kAsset, [](engine::Node* p) { return Half_Rate::build(p); });
}
