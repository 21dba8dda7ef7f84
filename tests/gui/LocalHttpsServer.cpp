// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Creates short-lived certificates with the openssl command line and serves prepared HTTPS replies
// with them on the loopback address. Two authorities are made first, each signs one server
// identity, and the results are loaded into memory before the temporary folder goes. A server
// built on one identity then gathers the bytes of each socket until a request head is complete,
// and looks its path up among the stored replies. The reply is sent at once, sent byte by byte
// from a timer, or parked until release(). Requests are handled through signals, so the event loop
// must run, and answer() has to come before the request it serves.
bool RunOpenssl(const QString& folder, const QStringList& arguments, QString* error)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    // openssl explains its failures on standard error; merging the channels lets readAll() put
    // that text into the message.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // The wait also fails when openssl cannot be started or takes over 60 seconds. The exit code
    // means something only after a normal exit, so it is tested last.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        *error =
            QStringLiteral("openssl %1: %2 %3")
                .arg(arguments.join(u' '), openssl.errorString(), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

// A file that cannot be opened gives the same empty array as an empty file. Callers notice through
// isNull() on the certificate or key built from it.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A self-signed authority named `name`: <name>.pem and <name>.key.
bool MakeAuthority(const QString& folder, const QString& name, QString* error)
{
    // -nodes leaves the key unencrypted, so nothing prompts for a passphrase here or when the key
    // signs later. CA:TRUE and keyCertSign are what allow this certificate to sign others.
    return RunOpenssl(folder,
                      {"req",
                       "-x509",
                       "-newkey",
                       "ec",
                       "-pkeyopt",
                       "ec_paramgen_curve:prime256v1",
                       "-nodes",
                       "-keyout",
                       name + ".key",
                       "-out",
                       name + ".pem",
                       "-days",
                       "2",
                       "-subj",
                       "/CN=Marvolentix test authority " + name,
                       "-addext",
                       "basicConstraints=critical,CA:TRUE",
                       "-addext",
                       "keyUsage=critical,keyCertSign,cRLSign"},
                      error);
}

// A server certificate for 127.0.0.1 signed by `authority`.
std::optional<TestCertificates::Identity>
MakeServer(const QString& folder, const QString& authority, const QString& name, QString* error)
{
    // The subject alternative names must cover the host used by url(), because clients check the
    // host against them.
    QFile extensions(QDir(folder).filePath(name + ".ext"));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("basicConstraints=CA:FALSE\n"
                         "keyUsage=critical,digitalSignature\n"
                         "extendedKeyUsage=serverAuth\n"
                         "subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
        *error = extensions.errorString();
        return std::nullopt;
    }
    // Closing flushes the buffered text; openssl reads this file below and could otherwise find it
    // empty.
    extensions.close();
    // The first command makes a key and a signing request, the second has the authority sign it.
    // The extensions go to the second, as signing takes them from -extfile. A failed request skips
    // the signing.
    if (!RunOpenssl(folder,
                    {"req",
                     "-newkey",
                     "ec",
                     "-pkeyopt",
                     "ec_paramgen_curve:prime256v1",
                     "-nodes",
                     "-keyout",
                     name + ".key",
                     "-out",
                     name + ".csr",
                     "-subj",
                     "/CN=127.0.0.1"},
                    error) ||
        !RunOpenssl(folder,
                    {"x509",
                     "-req",
                     "-in",
                     name + ".csr",
                     "-CA",
                     authority + ".pem",
                     "-CAkey",
                     authority + ".key",
                     "-CAcreateserial",
                     "-out",
                     name + ".pem",
                     "-days",
                     "2",
                     "-extfile",
                     name + ".ext"},
                    error))
        return std::nullopt;
    const QDir dir(folder);
    TestCertificates::Identity identity{QSslCertificate(ReadFile(dir.filePath(name + ".pem"))),
                                        QSslKey(ReadFile(dir.filePath(name + ".key")), QSsl::Ec)};
    // A successful exit of openssl does not prove that Qt could parse the files, so both objects
    // are checked.
    if (identity.certificate.isNull() || identity.key.isNull()) {
        *error = QStringLiteral("unreadable certificate or key %1").arg(name);
        return std::nullopt;
    }
    return identity;
}

// Clients go by the number, so other codes share one phrase: 500 gives "500 Status".
QByteArray ReasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

std::optional<TestCertificates> TestCertificates::Make(QString* error)
{
    // Deleted with its files on every return, so whatever the caller needs must be read into
    // `made` before then.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = folder.errorString();
        return std::nullopt;
    }
    const QString path = folder.path();
    if (!MakeAuthority(path, "trusted-ca", error) || !MakeAuthority(path, "stranger-ca", error))
        return std::nullopt;
    const auto trusted = MakeServer(path, "trusted-ca", "trusted-server", error);
    const auto stranger = MakeServer(path, "stranger-ca", "stranger-server", error);
    if (!trusted || !stranger)
        return std::nullopt;
    // Only the first authority is handed out. The certificate of stranger-ca is never loaded, so a
    // test has nothing with which to accept the stranger identity.
    TestCertificates made{
        QSslCertificate(ReadFile(QDir(path).filePath("trusted-ca.pem"))), *trusted, *stranger};
    if (made.ca.isNull()) {
        *error = QStringLiteral("unreadable authority");
        return std::nullopt;
    }
    return made;
}

LocalHttpsServer::LocalHttpsServer(const TestCertificates::Identity& identity, QObject* parent)
    : QObject(parent)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(identity.certificate);
    tls.setPrivateKey(identity.key);
    // The server asks clients for no certificate; checking the server's own is left to the client.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    // This signal comes once a connection is in the queue that nextPendingConnection() reads,
    // which for a TLS server is after the handshake.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &LocalHttpsServer::onPendingConnection);
}

LocalHttpsServer::~LocalHttpsServer()
{
    m_server.close();
}

bool LocalHttpsServer::listen()
{
    // Without a port argument the system picks a free one, so url() is useful only after this has
    // succeeded.
    return m_server.listen(QHostAddress::LocalHost);
}

QUrl LocalHttpsServer::url(const QString& path) const
{
    // The path follows the port directly and needs its leading slash. It is inserted last, so
    // percent signs in it are not taken for placeholders.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LocalHttpsServer::answer(const QString& path, const Reply& reply)
{
    // A second call for the same path replaces the first reply. Replies already parked keep their
    // own copy.
    m_replies.insert(path, reply);
}

void LocalHttpsServer::release()
{
    // The list is emptied before sending, so each parked reply goes out at most once and later
    // requests can be parked afresh.
    const auto held = std::exchange(m_held, {});
    for (const auto& [socket, reply] : held) {
        // Null when the client has disconnected meanwhile and the socket was deleted.
        if (socket) {
            Reply now = reply;
            now.held = false;
            send(socket, now);
        }
    }
}

void LocalHttpsServer::onPendingConnection()
{
    // Takes all queued connections, as several may be waiting by the time the slot runs.
    while (QTcpSocket* next = m_server.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(next);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that arrived before readyRead was connected would raise no new signal. With
        // nothing received yet, this call just returns early.
        onReadyRead(socket);
    }
}

void LocalHttpsServer::onReadyRead(QSslSocket* socket)
{
    // A request may arrive in pieces, so bytes add up per socket across calls. The reference dies
    // with the remove() below, after the request line has been copied out.
    QByteArray& received = m_received[socket];
    received += socket->readAll();
    if (!received.contains("\r\n\r\n"))
        return;
    // "GET /path HTTP/1.1"
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    m_received.remove(socket);
    // value(1) gives an empty path for a line without a space, where indexing would fail.
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests.append(path);
    Reply notFound;
    notFound.status = 404;
    notFound.body = "<html><body><h1>Not Found</h1></body></html>\n";
    const Reply reply = m_replies.value(path, notFound);
    if (reply.held)
        m_held.append({socket, reply});
    else
        send(socket, reply);
}

void LocalHttpsServer::send(QSslSocket* socket, const Reply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonOf(reply.status) +
                      "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";
    // Counts body bytes only, not the head.
    if (reply.announceLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (reply.trickleMs > 0) {
        // The head is delayed as well, and trickle() closes the connection itself, so the normal
        // write must be skipped.
        trickle(socket, head + "\r\n" + reply.body, reply.trickleMs);
        return;
    }
    socket->write(head + "\r\n" + reply.body);
    // Closes once everything is written; without a length, that ends the body.
    socket->disconnectFromHost();
}

void LocalHttpsServer::trickle(QSslSocket* socket, const QByteArray& bytes, int periodMs)
{
    // Owned by the socket, so a client that leaves early takes the timer with it and no tick
    // touches a deleted socket.
    auto* timer = new QTimer(socket);
    // The lambda's captures are constant copies; the shared counter is what lets the position
    // advance between ticks.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent] {
        // The connection closes one tick after the last byte: 3 bytes at 10 ms go out at about 10,
        // 20 and 30 ms, and the close follows at 40.
        if (*sent >= bytes.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(bytes.mid((*sent)++, 1));
    });
    timer->start(periodMs);
}
