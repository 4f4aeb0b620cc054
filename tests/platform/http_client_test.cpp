/*
 * Tests HttpClient against a server on the loopback address that sends fixed bytes. Server and
 * client share the test's thread, so the server accepts and answers only while Qt events are
 * processed during get(). failureOf turns an Error into its text, so that tests can compare
 * messages.
 */
#include "platform/http_client.h"

#include <gmock/gmock.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "common/errors.h"
#include "common/long_work.h"
#include "common/text.h"

namespace corvilan {
namespace {

using namespace std::chrono_literals;
using testing::StartsWith;

/// Gives every request the same bytes; with none it never answers.
class LoopbackServer : public QTcpServer {
public:
    explicit LoopbackServer(const QByteArray& reply = {}) {
        // With no port given, the system picks a free one, so the address can only be built after
        // this call.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        address = concat("http://127.0.0.1:", serverPort(), "/find?q=G%C3%B6teborg%20%26%2B&key=SECRET");
        // The reply is captured by value because the slots run after the constructor's argument
        // may be gone.
        connect(this, &QTcpServer::newConnection, [this, reply] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, [this, client, reply] {
                request += client->readAll().toStdString();
                // A request may arrive in pieces, so the reply waits for the blank line that ends
                // the headers.
                if (reply.isEmpty() || !request.ends_with("\r\n\r\n")) return;
                client->write(reply);
                client->disconnectFromHost();
            });
        });
    }

    std::string address;
    std::string request;
};

std::string failureOf(const std::string& address, LongWork& work, std::chrono::milliseconds patience = 20s) {
    try {
        // A success also becomes text, so that a comparison fails and shows the body.
        return "no failure: " + HttpClient(patience).get(work, address);
    } catch (const Error& error) {
        return error.what();
    }
}

TEST(HttpClient, SendsTheQueryAndReturnsTheBodyByteForByte) {
    // The body is five bytes. A lone F6 is not valid UTF-8, so any text conversion on the way
    // would show.
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\na\r\n\xF6z");
    LongWork work;
    EXPECT_EQ(HttpClient().get(work, server.address), "a\r\n\xF6z");
    EXPECT_THAT(server.request, StartsWith("GET /find?q=G%C3%B6teborg%20%26%2B&key=SECRET HTTP/1.1\r\n"));
}

// The key and the first reply's reason phrase are both SECRET; the exact comparison shows that
// neither gets into the message. The last reply promises 99 bytes but sends 9 and closes.
TEST(HttpClient, FailsWithoutQuotingTheAddress) {
    const std::pair<const char*, std::string> cases[] = {
        {"HTTP/1.1 403 SECRET\r\nContent-Length: 2\r\n\r\nno", "the server answered with status 403."},
        {"HTTP/1.1 304 Not Modified\r\nContent-Length: 0\r\n\r\n", "the server answered with status 304."},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\ncut short", "the server closed the connection."},
    };
    LongWork work;
    for (const auto& [reply, reason] : cases) {
        LoopbackServer server(reply);
        EXPECT_EQ(failureOf(server.address, work), "The request failed: " + reason);
    }
    LoopbackServer gone;
    // The address keeps the port, where nothing listens any more.
    gone.close();
    EXPECT_EQ(failureOf(gone.address, work), "The request failed: the server refused the connection.");
    EXPECT_THAT(failureOf("file:///etc/passwd", work), StartsWith("The request failed: the service's address"));
}

TEST(HttpClient, TimesOutWhileTheWindowGetsItsTurns) {
    LoopbackServer silent;
    int turns = 0;
    LongWork work([&] { ++turns; });
    EXPECT_EQ(failureOf(silent.address, work, 300ms), "The request failed: the server did not answer in time.");
    EXPECT_GT(turns, 0);
}

TEST(HttpClient, StopsWaitingWhenTheWindowCloses) {
    LoopbackServer silent;
    LongWork work([] { throw Interrupted{}; });
    // The patience is left at its default, so the exception has to come from the window's turn.
    EXPECT_THROW(HttpClient().get(work, silent.address), Interrupted);
}

}  // namespace
}  // namespace corvilan
