#pragma once
// Where resource updates come from and which addresses may be fetched, read from the "HotUpdate" section of the
// build settings: "ResWebUrl" (the server holding the export layout of the build tool: "export_tables/<package>/
// asset_bindle_config.bin" and "export_bundles/<bundle>"), "ZipWebUrl" (one "<package>.zip" of the package's
// bundles), both empty in the shipped settings, so the game checks nothing.
//
// Decisions:
// - Downloaded bundles hold templates and texts the game uses as they are, so only addresses UrlPolicy allows are
//   fetched: https, or loopback http while the setting "AllowLoopbackHttp" is true, which only test settings set.
// - "StallSeconds" (default 20) ends a download that receives nothing for that long; "RetrySeconds" (default 30)
//   is the wait before a failed update is tried again, at most kMaxRetries times in one run.
// Main thread only.
#include <string>

namespace Lumo
{

class ResUpdateConfig
{
public:
    static constexpr int kMaxRetries = 3;

    static std::string RES_WEB_URL();
    static std::string ZIP_WEB_URL();
    static float stallSeconds();
    static float retrySeconds();

    // Whether `url` may be fetched under the rules above.
    static bool IsAllowedUrl(const std::string& url);
};

} // namespace Lumo
