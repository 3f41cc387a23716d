/*
 * Builds the shared settings on first call, starting from the header's defaults.
 */
#include "platform/desktop/AppSettings.h"

TAppSettings &AppSettings()
{
    static TAppSettings settings;
    return settings;
}
