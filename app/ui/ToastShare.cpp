/*
 * Stands in for a share sheet by writing files. Shared text becomes a new text file and a shared
 * file is copied under its own name, both into one folder. Either way the outcome goes through
 * saved, which logs it and shows a toast on the layer given at construction.
 */
#include "app/ui/ToastShare.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Handle;
using engine::Log;
using engine::LogLevel;
using engine::Node;
namespace ui = engine::ui;

std::string ToastShare::folder() { return engine::AppPaths::appStorage() + "/Shared"; }

// The common end of both kinds of share; the toast names the path only when the write succeeded.
void ToastShare::saved(const std::string& path, bool ok) {
    if (!ok) {
        Log::tagged(LogLevel::Warning, "Share", "Could not write " + path);
        toast(layer_.get(), engine::Localization::get("UI/ShareFailed"));
        return;
    }
    Log::tagged(LogLevel::Info, "Share", "Saved to " + path);
    toast(layer_.get(), engine::Localization::format("UI/SharedTo", path));
}

void ToastShare::shareText(const std::string& subject, const std::string& message) {
    static int serial = 0;  // two shares in one second keep both files
    const auto stamp = std::to_string(engine::Engine::current().clock().unixSeconds());
    // The name joins the time in seconds and the counter, as in shared-1700000000-1.txt. The
    // counter starts again with each run, and the time keeps the runs apart.
    const std::string path = folder() + "/shared-" + stamp + "-" + std::to_string(++serial) + ".txt";
    // Without a subject the file starts directly with the message, with no blank lines above it.
    const std::string body = subject.empty() ? message : subject + "\n\n" + message;
    saved(path, engine::Files::writeAtomically(path, body));
}

void ToastShare::shareFile(const std::string& path, engine::ShareType, const std::string&, const std::string&) {
    // Only the file's own name is kept, so the copy stays inside the folder.
    const std::string name = std::filesystem::path(path).filename().string();
    // A path that ends in a slash has no file name, so a fixed one is used. Files with equal names
    // share one destination.
    const std::string dest = folder() + "/" + (name.empty() ? "shared-file" : name);
    auto bytes = engine::Files::readBytes(path);
    // The bytes are used only if the read succeeded; a failed read is reported in the same way as
    // a failed write.
    saved(dest, bytes && engine::Files::writeAtomically(dest, std::span<const uint8_t>(*bytes)));
}

void ToastShare::toast(Node* layer, const std::string& text) {
    // The layer's handle is empty once the layer is destroyed; the share is still written and
    // logged, only without a toast.
    if (!layer) return;
    Node* root = Node::create("Toast", layer);
    auto* rt = ui::RectTransform::ensure(root);
    // Anchor and pivot are both at the bottom centre, so 360 is the gap between the layer's lower
    // edge and the toast.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 360};
    rt->sizeDelta = {980, 150};
    auto* cg = root->addComponent<ui::CanvasGroup>();
    // Lets touches through to whatever lies under the toast.
    cg->blocksRaycasts = false;
    ui::Image* bg = ui::UiFactory::image(root, "Bg", engine::Color(0.1f, 0.1f, 0.1f, 0.85f), {980, 150});
    bg->cornerRadius = 40;
    bg->rectTransform()->stretch();
    ui::Label* l = ui::UiFactory::label(root, "Text", text, 34, engine::Color::white());
    // The text can hold a file path, whose characters must be shown as they are and not read as
    // markup.
    l->richText = false;
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->rectTransform()->stretch(30, 10, 30, 10);
    // The layer may be destroyed, and the toast with it, before the fade ends 2.9 s from now (2.5
    // + 0.4).
    Handle<Node> h(root);
    ui::tweenAlpha(cg, 0, 0.4f).setDelay(2.5f).onComplete([h] {
        if (h) Node::destroy(h.get());
    });
}
