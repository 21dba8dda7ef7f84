// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

class QSslSocket;

// TEST-ONLY KEYS: a certificate authority and two server identities made for one test run with
// the openssl command line, in a temporary folder deleted afterwards. The program trusts `ca` only
// when a test hands it over (UpdateCheckNetwork::tls, through Seams::UpdateNetwork); nothing here is ever
// trusted otherwise.
struct TestCertificates {
    struct Identity {
        QSslCertificate certificate;
        QSslKey key;
    };
    QSslCertificate ca;
    Identity trusted;  // for 127.0.0.1, signed by `ca`
    Identity stranger; // for 127.0.0.1, signed by another authority that nobody trusts

    // Makes them; on failure returns none and says why in `error`.
    static std::optional<TestCertificates> Make(QString* error);
};

// An HTTPS server on 127.0.0.1 in the test process. Each path answers as it was told; a request
// for any other path gets a 404 page.
class LocalHttpsServer : public QObject {
  public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray location;        // a Location header, for redirects
        bool announceLength = true; // Content-Length sent; otherwise the body ends when the server closes
        bool held = false;          // kept back until release(), or forever
        int trickleMs = 0;          // > 0: the whole answer is sent one byte every trickleMs
    };

    explicit LocalHttpsServer(const TestCertificates::Identity& identity, QObject* parent = nullptr);
    ~LocalHttpsServer() override;

    bool listen();
    QUrl url(const QString& path) const;
    void answer(const QString& path, const Reply& reply);
    // Sends the replies held back so far.
    void release();
    // The paths requested so far, oldest first.
    const QList<QString>& requests() const { return m_requests; }

  private:
    void onPendingConnection();
    void onReadyRead(QSslSocket* socket);
    void send(QSslSocket* socket, const Reply& reply);
    void trickle(QSslSocket* socket, const QByteArray& bytes, int periodMs);

    QSslServer m_server;
    QHash<QString, Reply> m_replies;
    QHash<QSslSocket*, QByteArray> m_received;
    QList<std::pair<QPointer<QSslSocket>, Reply>> m_held;
    QList<QString> m_requests;
};
