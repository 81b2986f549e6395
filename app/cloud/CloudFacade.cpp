#include "app/cloud/CloudFacade.h"

#include "app/cloud/RealTimeUpload.h"

void CloudFacade::uploadPending() { RealTimeUpload::RealTimeBackup(); }
