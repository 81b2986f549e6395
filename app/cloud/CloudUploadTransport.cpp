/*
 * Starts an upload on the run-long request host and returns a shared handle to its result. The
 * callback keeps its own reference, so a reply can still finish the handle after the caller has
 * dropped it.
 */
#include "app/cloud/CloudUploadTransport.h"

#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"

std::shared_ptr<CloudUpload> CloudUploadTransport::upload(int type, const std::string& userdata, double timeoutSeconds) {
    auto pending = std::make_shared<CloudUpload>();
    CloudRequestHost::run(CloudRequest::UploadData(
        type, userdata, [pending](std::optional<std::string> body) { pending->finish(std::move(body)); }, timeoutSeconds));
    return pending;
}
