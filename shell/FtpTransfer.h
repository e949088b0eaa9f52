#pragma once
// File transfers with the backup FTP server and the update web server,
// through libcurl. A transfer runs inside the command that asked for it; the
// windows keep repainting while it waits, and the caller keeps its own window
// disabled so that the command cannot be started twice.
#include <QString>

#include "platform/Outcome.h"

namespace dunvar {

// A failed transfer's message describes it (never with the password). One
// that failed because the local file could not be written (a full disk) says
// so in Spanish, under its own reason.
enum class TransferRefusal { Transfer = 1, LocalFile };

struct TransferOptions {
    // PEM file of the certificates to trust for the server's TLS; empty =
    // the system's store.
    QString caFile;
    // FTP without TLS for a server that cannot do it (the login password
    // then travels in the clear); otherwise a server without TLS is refused.
    bool allowPlainFtp = false;
};

// Sends a local file into the user's login folder on the FTP server under the
// remote name. `host` is "name" or "name:port". The connection must be
// encrypted with TLS unless the options allow plain FTP. The file
// goes up under a temporary name and is renamed into place only when it
// arrived whole, so an interrupted transfer never spoils the copy already on
// the server. Succeeds when the server confirmed every step.
dv::Outcome UploadFile(const QString& host, const QString& user, const QString& password,
                       const QString& localFile, const QString& remoteFile,
                       const TransferOptions& options = {});

// Fetches a remote file of the user's login folder into the local name. The
// local file is replaced only when the whole file arrived; a failure leaves
// it as it was.
dv::Outcome DownloadFile(const QString& host, const QString& user, const QString& password,
                         const QString& localFile, const QString& remoteFile,
                         const TransferOptions& options = {});

// Fetches an http(s) address into a local file, replacing it only when the
// server answered with success and the whole body arrived.
dv::Outcome httpDownloadFile(const QString& url, const QString& localFile,
                             const TransferOptions& options = {});

}  // namespace dunvar
