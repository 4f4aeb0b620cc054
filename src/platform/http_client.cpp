/*
 * Fetches one address at a time through Qt and holds the caller until the reply is complete. get
 * checks the address, sends the request, lets waitFor pass the time and only then looks at status
 * and body. The failures it finds itself go through fail, in words that leave the address out. The
 * network manager is made at the first request and kept for the next ones.
 */
#include "platform/http_client.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "common/errors.h"
#include "common/long_work.h"
#include "common/text.h"

namespace corvilan {
namespace {

[[noreturn]] void fail(std::string_view reason) { throw Error(concat("The request failed: ", reason, '.')); }

/// Qt's own descriptions quote the address.
std::string_view reasonFor(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError: return "the server refused the connection";
        case QNetworkReply::HostNotFoundError: return "the server was not found";
        case QNetworkReply::RemoteHostClosedError: return "the server closed the connection";
        case QNetworkReply::SslHandshakeFailedError: return "the server's certificate could not be verified";
        case QNetworkReply::TooManyRedirectsError: return "the server redirected it too often";
        case QNetworkReply::InsecureRedirectError: return "the server redirected it to an insecure address";
        default: return "the server could not be reached";
    }
}

/// Waits in short spells, since keepAliveNow may throw and so must run outside Qt's event loop.
void waitFor(LongWork& work, const QNetworkReply& reply, const QDeadlineTimer& deadline) {
    QEventLoop loop;
    QTimer spell;
    // The end of the reply stops the loop at once; otherwise the timer stops it every 20 ms, so
    // that the code below gets its turn.
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&spell, &QTimer::timeout, &loop, &QEventLoop::quit);
    spell.start(20);
    while (!reply.isFinished()) {
        // The deadline covers the whole reply, so a body that is still arriving when it expires
        // fails too.
        if (deadline.hasExpired()) fail("the server did not answer in time");
        loop.exec();
        work.keepAliveNow();
    }
}

}  // namespace

HttpClient::HttpClient(std::chrono::milliseconds patience) : patience_(patience) {}

// Defined here because the unique_ptr needs the complete QNetworkAccessManager, which the header
// only declares.
HttpClient::~HttpClient() = default;

std::string HttpClient::get(LongWork& work, const std::string& address) {
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(address));
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
        fail("the service's address in the settings is no valid http:// or https:// address");
    }
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Corvilan");
    // Owned here, so that the reply is also freed, and its connection closed, when waitFor throws.
    const std::unique_ptr<QNetworkReply> reply(network_->get(request));
    waitFor(work, *reply, QDeadlineTimer(patience_));

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports a status such as 404 as an error too; that is left to the next check, which names
    // the number. Without any answer the status is 0 and the reason comes from Qt's error, as it
    // does for a 200 whose body broke off.
    if (status < 400 && reply->error() != QNetworkReply::NoError) fail(reasonFor(reply->error()));
    if (status / 100 != 2) fail(concat("the server answered with status ", status));
    return reply->readAll().toStdString();
}

}  // namespace corvilan
