/*
 * Builds one blocking GET from the settings and reduces its outcome to answered or not.
 */
#include "steps/InternetCheck.h"

#include "platform/BlockingHttpGet.h"
#include "steps/SearchCamSettings.h"

bool InternetCheck::isInternetAvail(std::chrono::milliseconds timeout)
{
    const QString host = Settings::string(kInternetCheckHost).trimmed();
    BlockingHttpGet::Request request;
    // An address literal is used as it stands; other text fails to parse and goes on as a host
    // name.
    if (!request.host.setAddress(host))
        request.hostName = host; // looked up inside the request's deadline
    request.port = quint16(Settings::integer(kInternetCheckPort));
    request.target = "/";
    request.timeout = timeout;
    request.maxBodyBytes = 1024 * 1024;
    return BlockingHttpGet::get(request).answered();
}
