#include "app/settings/SettingsFacade.h"
