/*
 * Takes a snapshot of the HTTP settings; all five fields are overwritten, so the struct's defaults
 * count only for limits made without settings.
 */
#include "platform/HttpLimits.hpp"

#include "platform/Settings.hpp"

HttpLimits HttpLimits::from(const Settings& settings) {
    HttpLimits limits;
    limits.connectTimeoutMs = settings.httpConnectTimeoutMs();
    limits.timeoutMs = settings.httpTimeoutMs();
    limits.maxBodyBytes = static_cast<size_t>(settings.httpMaxBodyBytes());
    limits.maxRedirects = static_cast<long>(settings.httpMaxRedirects());
    limits.caFile = settings.httpCaFile();
    return limits;
}
