#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "common/long_work.h"

class QNetworkAccessManager;

namespace corvilan {

/// GET requests over HTTP and HTTPS, one at a time. Certificates are checked.
class HttpClient {
public:
    explicit HttpClient(std::chrono::milliseconds patience = std::chrono::seconds(30));
    ~HttpClient();

    /// The body of a reply with a 2xx status. Anything else is an Error, which never holds any part of the address.
    /// Keeps the window alive while it waits.
    std::string get(LongWork& work, const std::string& address);

private:
    std::chrono::milliseconds patience_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace corvilan
