/*
 * Holds one replaceable implementation per native service for the whole process. An accessor goes
 * through the registry to the service's slot, which builds the desktop or null default if nothing
 * has been installed. A setter puts another implementation in the slot, and reset empties all
 * slots. Defaults are thus created only when first asked for, and one replaced beforehand is never
 * built.
 */
#include "engine/native/Platform.h"

#include "engine/native/desktop/DesktopAlerts.h"
#include "engine/native/desktop/DesktopCrashReports.h"
#include "engine/native/desktop/DesktopEmail.h"
#include "engine/native/desktop/DesktopLocalNotifications.h"
#include "engine/native/desktop/DesktopPermissions.h"
#include "engine/native/desktop/DesktopServiceSdk.h"
#include "engine/native/desktop/DesktopShare.h"
#include "engine/native/desktop/DesktopSocialLogin.h"
#include "engine/native/desktop/DesktopUrlOpener.h"
#include "engine/native/desktop/NullAnalytics.h"
#include "engine/native/desktop/NullHomeWidget.h"
#include "engine/native/desktop/NullSystemBars.h"
#include "engine/native/desktop/NullVibration.h"

namespace engine {
namespace {

// Default must derive from Interface and be constructible without arguments. The slot shares
// ownership of the implementation, while get() hands out a plain reference that does not keep it
// alive.
template <class Interface, class Default>
struct Slot {
    std::shared_ptr<Interface> impl;
    Interface& get() {
        // Tested on each call, not just the first, because a setter may have stored null or a
        // reset may have emptied the slot.
        if (!impl) impl = std::make_shared<Default>();
        return *impl;
    }
};

struct Registry {
    Slot<Alerts, DesktopAlerts> alerts;
    Slot<Share, DesktopShare> share;
    Slot<Vibration, NullVibration> vibration;
    Slot<Permissions, DesktopPermissions> permissions;
    Slot<LocalNotifications, DesktopLocalNotifications> localNotifications;
    Slot<Email, DesktopEmail> email;
    Slot<UrlOpener, DesktopUrlOpener> urlOpener;
    Slot<SystemBars, NullSystemBars> systemBars;
    Slot<HomeWidget, NullHomeWidget> homeWidget;
    Slot<SocialLogin, DesktopSocialLogin> socialLogin;
    Slot<Analytics, NullAnalytics> analytics;
    Slot<CrashReports, DesktopCrashReports> crashReports;
    Slot<ServiceSdk, DesktopServiceSdk> serviceSdk;
    Slot<SocialAppSdk, DesktopSocialAppSdk> socialAppSdk;
};

// Built on the first call, so the services can be used during the start-up of other static
// objects, whatever their order.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Alerts& Platform::alerts() { return registry().alerts.get(); }
Share& Platform::share() { return registry().share.get(); }
Vibration& Platform::vibration() { return registry().vibration.get(); }
Permissions& Platform::permissions() { return registry().permissions.get(); }
LocalNotifications& Platform::localNotifications() { return registry().localNotifications.get(); }
Email& Platform::email() { return registry().email.get(); }
UrlOpener& Platform::urlOpener() { return registry().urlOpener.get(); }
SystemBars& Platform::systemBars() { return registry().systemBars.get(); }
HomeWidget& Platform::homeWidget() { return registry().homeWidget.get(); }
SocialLogin& Platform::socialLogin() { return registry().socialLogin.get(); }
Analytics& Platform::analytics() { return registry().analytics.get(); }
CrashReports& Platform::crashReports() { return registry().crashReports.get(); }
ServiceSdk& Platform::serviceSdk() { return registry().serviceSdk.get(); }
SocialAppSdk& Platform::socialAppSdk() { return registry().socialAppSdk.get(); }

// This and the setters below release the slot's previous implementation, which is destroyed unless
// someone else shares it; a reference taken earlier from the accessor is then invalid. Passing
// null brings back the default at the next access.
void Platform::setAlerts(std::shared_ptr<Alerts> impl) { registry().alerts.impl = std::move(impl); }
void Platform::setShare(std::shared_ptr<Share> impl) { registry().share.impl = std::move(impl); }
void Platform::setVibration(std::shared_ptr<Vibration> impl) { registry().vibration.impl = std::move(impl); }
void Platform::setPermissions(std::shared_ptr<Permissions> impl) { registry().permissions.impl = std::move(impl); }
void Platform::setLocalNotifications(std::shared_ptr<LocalNotifications> impl) {
    registry().localNotifications.impl = std::move(impl);
}
void Platform::setEmail(std::shared_ptr<Email> impl) { registry().email.impl = std::move(impl); }
void Platform::setUrlOpener(std::shared_ptr<UrlOpener> impl) { registry().urlOpener.impl = std::move(impl); }
void Platform::setSystemBars(std::shared_ptr<SystemBars> impl) { registry().systemBars.impl = std::move(impl); }
void Platform::setHomeWidget(std::shared_ptr<HomeWidget> impl) { registry().homeWidget.impl = std::move(impl); }
void Platform::setSocialLogin(std::shared_ptr<SocialLogin> impl) { registry().socialLogin.impl = std::move(impl); }
void Platform::setAnalytics(std::shared_ptr<Analytics> impl) { registry().analytics.impl = std::move(impl); }
void Platform::setCrashReports(std::shared_ptr<CrashReports> impl) { registry().crashReports.impl = std::move(impl); }
void Platform::setServiceSdk(std::shared_ptr<ServiceSdk> impl) { registry().serviceSdk.impl = std::move(impl); }
void Platform::setSocialAppSdk(std::shared_ptr<SocialAppSdk> impl) { registry().socialAppSdk.impl = std::move(impl); }

// Drops the installed implementations and the defaults alike, so whatever state they held goes
// with them unless they are shared elsewhere. The next access to a service builds a new default;
// references fetched before must be fetched again.
void Platform::reset() { registry() = Registry{}; }

}  // namespace engine
