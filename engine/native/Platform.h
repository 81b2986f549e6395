#pragma once
#include <memory>

#include "engine/native/Alerts.h"
#include "engine/native/Analytics.h"
#include "engine/native/CrashReports.h"
#include "engine/native/Email.h"
#include "engine/native/HomeWidget.h"
#include "engine/native/LocalNotifications.h"
#include "engine/native/Permissions.h"
#include "engine/native/ServiceSdk.h"
#include "engine/native/Share.h"
#include "engine/native/SocialLogin.h"
#include "engine/native/SystemBars.h"
#include "engine/native/UrlOpener.h"
#include "engine/native/Vibration.h"

namespace engine {

// Where the app reaches the platform's bridges and SDKs. Each accessor gives
// the implementation in force: the desktop one unless another was installed
// (a test installs a fake). Main thread only; use the reference at once
// rather than keeping it, since set...() replaces what it refers to.
class Platform {
public:
    static Alerts& alerts();
    static Share& share();
    static Vibration& vibration();
    static Permissions& permissions();
    static LocalNotifications& localNotifications();
    static Email& email();
    static UrlOpener& urlOpener();
    static SystemBars& systemBars();
    static HomeWidget& homeWidget();
    static SocialLogin& socialLogin();
    static Analytics& analytics();
    static CrashReports& crashReports();
    static ServiceSdk& serviceSdk();
    static SocialAppSdk& socialAppSdk();

    // nullptr puts the desktop implementation back.
    static void setAlerts(std::shared_ptr<Alerts> impl);
    static void setShare(std::shared_ptr<Share> impl);
    static void setVibration(std::shared_ptr<Vibration> impl);
    static void setPermissions(std::shared_ptr<Permissions> impl);
    static void setLocalNotifications(std::shared_ptr<LocalNotifications> impl);
    static void setEmail(std::shared_ptr<Email> impl);
    static void setUrlOpener(std::shared_ptr<UrlOpener> impl);
    static void setSystemBars(std::shared_ptr<SystemBars> impl);
    static void setHomeWidget(std::shared_ptr<HomeWidget> impl);
    static void setSocialLogin(std::shared_ptr<SocialLogin> impl);
    static void setAnalytics(std::shared_ptr<Analytics> impl);
    static void setCrashReports(std::shared_ptr<CrashReports> impl);
    static void setServiceSdk(std::shared_ptr<ServiceSdk> impl);
    static void setSocialAppSdk(std::shared_ptr<SocialAppSdk> impl);

    // Every bridge back to its desktop implementation.
    static void reset();
};

}  // namespace engine
