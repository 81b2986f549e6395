#pragma once
#include "app/core/CloudTransport.h"

// The start-up's uploads (the watchdog's failure backup) over the real cloud
// requests, hosted for the whole run. The app installs it at start:
// CloudTransport::install(std::make_shared<CloudUploadTransport>()).
class CloudUploadTransport : public CloudTransport {
public:
    std::shared_ptr<CloudUpload> upload(int type, const std::string& userdata, double timeoutSeconds) override;
};
