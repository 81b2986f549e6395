/*
 * Trades the full local data for a backup code, and brings a copy back from a typed code. Each
 * method settles what needs no request first, then shows the busy overlay, posts one enciphered
 * request and finishes in its callback, which closes the overlay before telling the caller.
 * Restore goes through parsing, validation and the database in that order, and only after the rows
 * are stored does it rewrite the real-time upload state held in GameManager.
 */
#include "app/cloud/ManualBackup.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/orchard/OrchardService.h"
#include "app/ui/HubService.h"
#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudText.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_Others.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

void ManualBackup::Upload(engine::Component* host, std::function<void(std::optional<std::string>)> done) {
    // Tested before the overlay is shown, so this early return has nothing to close.
    if (remain_count() <= 0) {
        if (done) done(std::nullopt);
        return;
    }
    HubService::get().busy(HubService::Busy::Show);
    CloudRequestHost::runOn(host, CloudRequest::UploadData(CloudRequestType::Backup, DBManager::GetBackupData(true),
                                       [done](std::optional<std::string> body) {
                                           const auto reply = CloudReply::Read(body, kTag);
                                           HubService::get().busy(HubService::Busy::Close);
                                           if (!reply || !reply->ok() || reply->data_key.empty()) {
                                               if (reply) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
                                               if (done) done(std::nullopt);
                                               return;
                                           }
                                           // Counted only once a code has arrived: with 3 left, a
                                           // failed attempt still leaves 3 and a successful one
                                           // leaves 2.
                                           --remain_count();
                                           Data_Others others = Data_Others::GetData();
                                           others.SetBackupPassword(reply->data_key);
                                           if (done) done(reply->data_key);
                                       }));
}

void ManualBackup::Restore(engine::Component* host, const std::string& typedCode,
                           std::function<void(RestoreOutcome)> done) {
    // Trimming comes before the test, so a code made only of blanks also ends as NoCode.
    const std::string code = CloudText::Trim(typedCode);
    if (code.empty()) {
        if (done) done(RestoreOutcome::NoCode);
        return;
    }
    nlohmann::ordered_json request;
    request["data_key"] = code;
    HubService::get().busy(HubService::Busy::Show);
    CloudRequestHost::runOn(host, CloudRequest::UploadData(
                  CloudRequestType::Restore, DBManager::Encrypt(request.dump()), [done](std::optional<std::string> body) {
                      const auto reply = CloudReply::Read(body, kTag);
                      // Captures by reference, which holds because it is called only while this
                      // callback runs; do not hand it to anything that outlives the callback.
                      const auto finish = [&](RestoreOutcome o) {
                          HubService::get().busy(HubService::Busy::Close);
                          if (done) done(o);
                      };
                      if (!reply || !reply->ok()) {
                          if (reply) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
                          return finish(RestoreOutcome::Failed);
                      }
                      std::string error;
                      auto copy = Data_Backup::FromJson(reply->userdata, error);
                      // The short circuit keeps Validate from running on a copy that could not be
                      // read; whichever step fails fills `error` for the log.
                      if (!copy || !copy->Validate(error)) {
                          engine::Log::tagged(engine::LogLevel::Error, kTag, "The backup is unusable: " + error);
                          return finish(RestoreOutcome::Refused);
                      }
                      OrchardService::get().killTimers();
                      if (!DBManager::RestoreData(*copy, error)) {
                          engine::Log::tagged(engine::LogLevel::Error, kTag, "The restore failed: " + error);
                          // The act rolled back: the orchard comes back from the rows it had, with its timers.
                          OrchardService::get().reload(Data_Plot::orchard_id);
                          return finish(RestoreOutcome::Refused);
                      }
                      const auto& login = GameManager::User_Data_Login;
                      if (login && login->is_login()) {
                          // Overwrites whatever payload was still pending with the restored copy.
                          // The first argument is 0 here, while the tick's own payloads in
                          // RealTimeUpload use 1.
                          GameManager::RealTime_Data.SetData(0, login->email, login->secret_guid, reply->userdata);
                          GameManager::RealTime_Data.session_token.clear();
                          GameManager::RealTime_Cache_Data = GameManager::RealTime_Data.ToJson();
                          // Changes buffered before the restore describe the replaced rows; left
                          // in place, they would be frozen and uploaded after the restored copy.
                          GameManager::RT_Data_Backup.ClearData();
                      }
                      finish(RestoreOutcome::Restored);
                  }));
}
