#include "shell/Backup.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/BackupArchive.h"
#include "shell/Companies.h"
#include "shell/ConfigFile.h"
#include "shell/FtpTransfer.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

using dv::MsgButtons;
using dv::MsgIcon;
using dv::MsgResult;

const QString kNoPassword = QStringLiteral(
    "La empresa no tiene contraseña FTP en su configuración. La copia de seguridad se cifra con esa "
    "contraseña: escríbala en la Configuración General de la empresa y vuelva a intentarlo.");
const QString kArchiverMissing = QStringLiteral(
    "No se encuentra el compresor 7za. Instale el paquete p7zip-full o indique su ruta en Dunvar.ini.");

void critical(const QString& text) {
    dv::msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
}
void information(const QString& text) {
    dv::msgBox(text, MsgButtons::Ok, MsgIcon::Information);
}

bool validCode(const QString& code) {
    static const QRegularExpression re(QStringLiteral("\\A\\d{1,9}\\z"));
    return re.match(code).hasMatch();
}

QString companyDbName(const QString& code) {
    return code + QStringLiteral(".mdb");
}

// The company's configuration names the FTP account; CFG_FILE points at it
// only while the backup or the restore runs, since no company is open while
// the selection window is shown.
class CompanyConfigScope {
public:
    explicit CompanyConfigScope(const QString& code) {
        state().CFG_FILE = code + QStringLiteral(".CFG");
        Cargar_Valores();
    }
    ~CompanyConfigScope() { state().CFG_FILE.clear(); }
    CompanyConfigScope(const CompanyConfigScope&) = delete;
    CompanyConfigScope& operator=(const CompanyConfigScope&) = delete;
};

class WaitScope {
public:
    WaitScope(const BackupHooks& hooks, const QString& title) : hooks_(hooks) {
        if (hooks_.beginWait) hooks_.beginWait(title);
    }
    ~WaitScope() {
        if (hooks_.endWait) hooks_.endWait();
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    const BackupHooks& hooks_;
};

// The transfers keep the windows painting, so a second click could arrive
// while one runs; the window is disabled meanwhile, and this is the rule's
// own guard.
class OneAtATime {
public:
    OneAtATime() : first_(!running()) { running() = true; }
    ~OneAtATime() {
        if (first_) running() = false;
    }
    bool first() const { return first_; }
    OneAtATime(const OneAtATime&) = delete;
    OneAtATime& operator=(const OneAtATime&) = delete;

private:
    static bool& running() {
        static bool r = false;
        return r;
    }
    bool first_;
};

// Whether the company is open somewhere; a failure when its row could not be read.
dv::Result<bool> companyInUse(QSqlDatabase control, const QString& code) {
    const auto company = readCompany(control, code.toInt());
    if (!company) return company.outcome();
    return company->estado == QLatin1String("EN USO");
}

// A failure message with its cause, when the cause is known.
QString withCause(const QString& text, const QString& cause) {
    return cause.isEmpty() ? text : text + QStringLiteral(" (") + cause + QLatin1Char(')');
}

// Why the local file of a download could not be written (a full disk), when
// that was the failure: the user can do something about it.
QString diskTrouble(const dv::Outcome& download) {
    return download.is(TransferRefusal::LocalFile) ? download.message() : QString();
}

TransferOptions transferOptions(const NetworkSettings& net) {
    TransferOptions o;
    o.caFile = net.ftpCaFile;
    o.allowPlainFtp = net.ftpAllowPlain;
    return o;
}

// Files removed when the scope ends, however it ends.
class RemovedAtEnd {
public:
    RemovedAtEnd(std::initializer_list<QString> paths) : paths_(paths) {}
    ~RemovedAtEnd() {
        for (const QString& p : paths_) QFile::remove(p);
    }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    QStringList paths_;
};

// Why the restored database did not replace the company's; a failure of the
// copy says why in its message.
enum class ReplaceRefusal { InUse = 1, Failed };

// Puts the restored database in place of the company's file. The company row
// is held under a write lock of the control database from the last look at
// its state until the file is in place, so that another copy of the program
// cannot open the company in between.
dv::Outcome replaceCompanyDatabase(const QString& code, const QString& restored) {
    QSqlDatabase control = controlDatabase();
    dv::Transaction lock(control, dv::TransactionMode::Immediate);
    if (!lock.active())
        return dv::Outcome::failure(ReplaceRefusal::Failed,
                                    QStringLiteral("no se ha podido bloquear la base de datos de empresas"),
                                    lock.error());
    const auto inUse = companyInUse(control, code);
    if (!inUse)
        return dv::Outcome::failure(ReplaceRefusal::Failed, inUse.message(), inUse.outcome().detail());
    if (*inUse) return dv::Outcome::failure(ReplaceRefusal::InUse, kCompanyInUseText);
    const QString target = dv::resolvePath(companyDbName(code));
    dv::closeDatabase(target);
    if (const dv::Outcome copied = dv::copyDatabaseFile(restored, target, isCompanyDatabase); !copied)
        return dv::Outcome::failure(ReplaceRefusal::Failed, copied.message());
    lock.commit();
    return {};
}

}  // namespace

QString backupArchiveName(const QString& code) {
    return code + QStringLiteral(".zip");
}
QString backupInfoName(const QString& code) {
    return QStringLiteral("info_") + code + QStringLiteral(".txt");
}

dv::Outcome Escribir_Info_Copia(const QString& code, const QString& name) {
    return dv::writeTextLines(dv::resolvePath(backupInfoName(code)),
                              {dv::quoted(name), dv::quotedDate(QDate::currentDate())});
}

void Leer_Info_Copia(const QString& code, QString& line1, QString& line2) {
    const auto lines = dv::readTextLines(dv::resolvePath(backupInfoName(code)));
    if (!lines) return;
    if (lines->size() > 0) line1 = lines->at(0);
    if (lines->size() > 1) line2 = lines->at(1);
}

void backupToServer(const QString& code, const QString& name, const BackupHooks& hooks) {
    OneAtATime guard;
    if (!guard.first() || !validCode(code)) return;
    CompanyConfigScope config(code);
    const ProgramState& s = state();
    if (s.FTP_PASSWORD.isEmpty()) {
        dv::msgBox(kNoPassword, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    information(QStringLiteral("Va a empezar el proceso de copia de seguridad,") +
                QStringLiteral(" ahora aparecera una ventana en negro, espere a que se cierre ") +
                QStringLiteral(" automaticamente y continue."));

    const NetworkSettings net = networkSettings();
    const QString archive = dv::resolvePath(backupArchiveName(code));
    const dv::Outcome packed =
        createArchive(net.archiver, dv::resolvePath(companyDbName(code)), archive, s.FTP_PASSWORD);
    if (packed.is(ArchiveRefusal::ArchiverMissing)) {
        critical(kArchiverMissing);
        return;
    }
    if (!packed) {
        critical(QStringLiteral(
            "No se ha podido crear el archivo de la copia de seguridad. No se ha enviado nada."));
        return;
    }

    if (dv::msgBox(QStringLiteral("¿Desea enviar una copia de la empresa al servidor?"), MsgButtons::YesNo) !=
        MsgResult::Yes)
        return;

    WaitScope wait(hooks, QStringLiteral("Espere mientras se suben los datos al servidor......"));
    const TransferOptions options = transferOptions(net);
    // The archive goes first: an information file on the server always
    // describes an archive that is there whole, so a backup cut short leaves
    // the previous pair as it was.
    if (!UploadFile(net.ftpServer(), s.FTP_USER, s.FTP_PASSWORD, archive, backupArchiveName(code), options)) {
        critical(QStringLiteral("No se ha podido subir el archivo de la base de datos"));
        return;
    }
    const QString info = dv::resolvePath(backupInfoName(code));
    if (!Escribir_Info_Copia(code, name) ||
        !UploadFile(net.ftpServer(), s.FTP_USER, s.FTP_PASSWORD, info, backupInfoName(code), options)) {
        critical(QStringLiteral("No se ha podido subir el archivo de informacion"));
        return;
    }
    information(QStringLiteral("Archivo/s subido/s correctamente"));
}

void restoreFromServer(const QString& code, const BackupHooks& hooks) {
    OneAtATime guard;
    if (!guard.first() || !validCode(code)) return;
    const auto inUse = companyInUse(controlDatabase(), code);
    if (!inUse || *inUse) {
        dv::msgBox(inUse ? kCompanyInUseText : dv::fullText(inUse.outcome(), QStringLiteral("\n")),
                   MsgButtons::Ok, MsgIcon::Exclamation, kCompanyInUseTitle);
        return;
    }
    CompanyConfigScope config(code);
    const ProgramState& s = state();
    if (s.FTP_PASSWORD.isEmpty()) {
        dv::msgBox(kNoPassword, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const NetworkSettings net = networkSettings();
    const TransferOptions options = transferOptions(net);
    // The downloaded archive and its information file are the restore's own:
    // they go once it is over, whatever came of it, so that the encrypted
    // copy of the company does not stay about in the program folder.
    const RemovedAtEnd downloads{dv::resolvePath(backupInfoName(code)),
                                 dv::resolvePath(backupArchiveName(code))};

    if (const dv::Outcome got =
            DownloadFile(net.ftpServer(), s.FTP_USER, s.FTP_PASSWORD, dv::resolvePath(backupInfoName(code)),
                         backupInfoName(code), options);
        !got) {
        critical(withCause(QStringLiteral("No se ha podido descargar el archivo de informacion"),
                           diskTrouble(got)));
        return;
    }
    QString line1, line2;
    Leer_Info_Copia(code, line1, line2);
    if (dv::msgBox(QStringLiteral("Desea restaurar la empresa ") + line1 +
                       QStringLiteral(". La fecha de la copia es de ") + line2,
                   MsgButtons::YesNo) != MsgResult::Yes)
        return;

    WaitScope wait(hooks, QStringLiteral("Espere mientras se descarga la informacion del servidor......"));
    const QString archive = dv::resolvePath(backupArchiveName(code));
    if (const dv::Outcome got = DownloadFile(net.ftpServer(), s.FTP_USER, s.FTP_PASSWORD, archive,
                                             backupArchiveName(code), options);
        !got) {
        critical(withCause(QStringLiteral("No se ha podido descargar el archivo de la base de datos"),
                           diskTrouble(got)));
        return;
    }

    // Only the company's database leaves the archive, and only into a
    // private folder; it reaches the program folder after it proved to be a
    // company database.
    QTemporaryDir scratch(dv::programFolder() + QStringLiteral("/.restaurar-XXXXXX"));
    if (!scratch.isValid()) {
        critical(QStringLiteral("No se ha podido preparar la restauración. La empresa no se ha modificado."));
        return;
    }
    const dv::Result<QString> unpacked =
        extractEntry(net.archiver, archive, companyDbName(code), s.FTP_PASSWORD, scratch.path());
    if (unpacked.is(ArchiveRefusal::ArchiverMissing)) {
        critical(kArchiverMissing);
        return;
    }
    if (unpacked.is(ArchiveRefusal::WrongPasswordOrDamaged)) {
        critical(
            QStringLiteral("No se ha podido descomprimir la copia de seguridad: la contraseña no es correcta "
                           "o el archivo está dañado. La empresa no se ha modificado."));
        return;
    }
    const QString restored = unpacked.valueOr(QString());
    if (!unpacked || !isCompanyDatabase(restored)) {
        critical(
            QStringLiteral("La copia de seguridad no contiene una base de datos de empresa válida. "
                           "La empresa no se ha modificado."));
        return;
    }
    const dv::Outcome replaced = replaceCompanyDatabase(code, restored);
    if (replaced) {
        information(QStringLiteral("Datos descargados correctamente"));
    } else if (replaced.is(ReplaceRefusal::InUse)) {
        dv::msgBox(kCompanyInUseText, MsgButtons::Ok, MsgIcon::Exclamation, kCompanyInUseTitle);
    } else {
        critical(withCause(QStringLiteral("No se ha podido reemplazar la base de datos de la empresa"),
                           replaced.message()) +
                 QStringLiteral(". La empresa no se ha modificado."));
    }
}

}  // namespace dunvar
