#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What support gets to know: the device's diagnostics, two usage numbers,
// the support mail, and a snapshot of both kept in the user table so that a
// backup carries them. The install is named by its support id, never by the
// install id, which is the login's secret.
class SupportContactService {
public:
    static constexpr const char* kSnapshotKey = "supportContactSnapshot";
    static constexpr const char* kTag = "SupportContact";

    // The support address: QUILLAMO_SUPPORT_EMAIL, else the built-in one.
    static std::string SupportEmailAddress();
    // The screen class as a name (1 iPad, 2 iPhoneTall, 3 iPhoneSmall, else iPhoneX).
    static std::string ResolutionName(int device);

    // Lines joined by "\n", no trailing one: os, resolution, version,
    // support_id, the system, model, type, cpu, ram.
    static std::string GetDiagnosticInfo();
    // "plots: N\ncheck-in: D"; the plots read "unavailable" without a ready user database.
    static std::string GetUsageNumbers();
    static std::string BuildEmailBody(const std::string& leadingBody);
    // The mail to support through the platform's mail opener; false when none could be asked.
    static bool OpenEmail(const std::string& leadingBody);

    struct SupportContactSnapshot {
        std::string captured_at_utc, info, numbers;
        std::string ToJson() const;
    };
    // ISO 8601 UTC with seven fractional digits and a Z.
    static std::string RoundTripUtc(double unixSeconds);
    // Captures and stores the snapshot (mirrored to the real-time upload when
    // asked); nullopt without a ready user database or when saving failed.
    static std::optional<std::string> SaveSnapshotToUserDb(bool includeInRealtimeBackup);
};
