#include "services/ColOrder.h"

#include "model/uTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// Every column key, in the order the default layouts list hidden columns.
constexpr std::array<std::string_view, 48> kReferenceKeys = {
    "uuid",     "type",        "name",      "description", "Memo",        "mode",     "msid",
    "server",   "routerid",    "sncop",     "sncname",     "sncnosso",    "encoding", "protocol",
    "sapcpg",   "uncoff",      "cencoding", "clocale",     "dcpg",        "client",   "user",
    "language", "client_type", "cmd_type",  "cmd",         "shortcut",    "reuse",    "conid",
    "winmax",   "systemid",    "guiparam",  "wan",         "wp",          "rfcid",    "sso2",
    "url",      "slc",         "sapguiid",  "parameters",  "mnemonic",    "link",     "canvasapptype",
    "def",      "expert",      "hostspec",  "trace",       "transaction", "work_dir"};

using Keys = std::vector<std::string_view>;

// A real layout file has a few hundred short lines. Anything far beyond that
// is refused, because every line becomes an entry and a huge file of empty
// lines would otherwise take many times its size in memory.
constexpr qint64 kMaxFileSize = 1024 * 1024;

[[noreturn]] void RaiseFileError(const QString& pWhat, const QString& pReason, const QString& pFile)
{
    throw EInOutError(
        QStringLiteral("%1 (%2): %3").arg(pWhat, pReason, QDir::toNativeSeparators(pFile)).toStdString());
}

bool Contains(const Keys& pKeys, std::string_view pKey)
{
    for (std::string_view key : pKeys)
        if (key == pKey)
            return true;
    return false;
}

// The shown columns numbered from 0, then the others with -1 in the
// reference order.
void AppendView(tyColOrders& pList, const char* pView, const Keys& pShown)
{
    std::int32_t position = 0;
    for (std::string_view key : pShown)
        pList.push_back({pView, std::string(key), position++});
    for (std::string_view key : kReferenceKeys)
        if (!Contains(pShown, key))
            pList.push_back({pView, std::string(key), -1});
}

// Cuts pRest at its first TAB: returns the text before it and leaves the text
// after it in pRest. Without a TAB the field is empty and pRest stays whole.
std::string_view TakeField(std::string_view& pRest)
{
    const auto tab = pRest.find('\t');
    if (tab == std::string_view::npos)
        return {};
    const std::string_view field = pRest.substr(0, tab);
    pRest.remove_prefix(tab + 1);
    return field;
}

QString FallbackFile(const QString& pBesideExecutable, const QString& pFallbackFolder)
{
    return QDir(pFallbackFolder).filePath(QFileInfo(pBesideExecutable).fileName());
}

// Creates pFile with the entries. False, with the reason, when the file cannot
// be created at all; a write that fails once the file was created is raised.
bool CreateColOrderFile(const QString& pFile, const tyColOrders& pList, QString& pReason)
{
    QSaveFile file(pFile);
    if (!file.open(QIODevice::WriteOnly)) {
        pReason = file.errorString();
        return false;
    }
    QByteArray content;
    content.reserve(static_cast<qsizetype>(pList.size()) * 24);
    for (const tyColOrder& entry : pList) {
        content.append(entry.ViewName.data(), static_cast<qsizetype>(entry.ViewName.size()));
        content.append('\t');
        content.append(entry.Column.data(), static_cast<qsizetype>(entry.Column.size()));
        content.append('\t');
        content.append(QByteArray::number(entry.Position));
        content.append("\r\n");
    }
    if (file.write(content) != content.size() || !file.commit())
        RaiseFileError(QStringLiteral("Cannot write the column layout file"), file.errorString(), pFile);
    return true;
}

// Creates pFolder and the folders above it as needed. False, with the
// system's reason, when that fails.
bool MakeFolder(const QString& pFolder, QString& pReason)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(pFolder).toStdString(), error);
    if (error)
        pReason = QString::fromLocal8Bit(error.message());
    return !error;
}

// The file could be created neither beside the executable nor in the
// fallback folder: both folders are named, each with its own reason.
[[noreturn]] void RaiseNeitherFolder(const QString& pBesideExecutable, const QString& pReason,
                                     const QString& pFallbackFolder, const QString& pFallbackReason)
{
    const QFileInfo file(pBesideExecutable);
    throw EInOutError(QStringLiteral("Cannot create the column layout file %1 in either folder: %2 (%3); %4 (%5)")
                          .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), pReason,
                               QDir::toNativeSeparators(pFallbackFolder), pFallbackReason)
                          .toStdString());
}

} // namespace

tyColOrders DefaultColOrders()
{
    // Every view starts with what tells services apart (name, type, system,
    // server, message server), then the fields its type uses, the UUID last.
    struct TView {
        const char* Name;
        Keys Shown;
    };
    static const TView views[] = {
        {"*ALL*", {"name", "type", "systemid", "server", "msid", "description", "routerid", "client", "url"}},
        {"SAPGUI",
         {"name", "type", "systemid", "server", "msid", "description", "routerid", "mode", "sncname", "sncop",
          "sapcpg", "clocale", "dcpg", "protocol", "Memo"}},
        {"NWBC",
         {"name", "type", "systemid", "server", "msid", "description", "url", "client", "user", "language",
          "sapguiid"}},
        {"ByDesign",
         {"name", "type", "systemid", "server", "msid", "description", "url", "client", "user", "language"}},
        {"WDA",
         {"name", "type", "systemid", "server", "msid", "description", "url", "client", "user", "language"}},
        {"MAP", {"name", "type", "systemid", "server", "msid", "description", "user", "language"}},
        {"Portal",
         {"name", "type", "systemid", "server", "msid", "description", "url", "user", "language", "slc"}},
        {"SIDEPANEL", {"name", "type", "systemid", "server", "msid", "description", "url"}},
        {"URL", {"name", "type", "systemid", "server", "msid", "description", "url"}},
        {"Search",
         {"name", "type", "systemid", "server", "msid", "description", "url", "mnemonic", "parameters",
          "canvasapptype"}},
        {"Shortcut",
         {"name", "type", "systemid", "server", "msid", "description", "cmd", "cmd_type", "transaction",
          "client", "user", "language"}},
        {"Reference",
         {"name", "type", "systemid", "server", "msid", "description", "link", "shortcut", "reuse", "client",
          "user", "language", "work_dir"}},
        {"ABAPmobile",
         {"name", "type", "systemid", "server", "msid", "description", "url", "client", "user", "language"}},
        {"FIORI",
         {"name", "type", "systemid", "server", "msid", "description", "url", "client", "user", "language",
          "slc"}},
        {"AO",
         {"name", "type", "systemid", "server", "msid", "description", "url", "client", "user", "language"}},
    };
    tyColOrders list;
    list.reserve(std::size(views) * kReferenceKeys.size());
    for (const TView& view : views) {
        Keys shown = view.Shown;
        shown.push_back("uuid");
        AppendView(list, view.Name, shown);
    }
    return list;
}

QString ColOrderFileFor(const QString& pExecutable)
{
    const QFileInfo info(pExecutable);
    if (info.suffix().isEmpty())
        return pExecutable + QStringLiteral(".col");
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".col"));
}

tyColOrder ParseColOrderLine(std::string_view pLine)
{
    tyColOrder entry;
    std::string_view rest = pLine;
    entry.ViewName = std::string(TakeField(rest));
    entry.Column = std::string(TakeField(rest));
    std::int32_t position = 0;
    entry.Position = TryStrToInt(Trim(rest), position) ? position : -1;
    return entry;
}

tyColOrders LoadColOrder(const QString& pFile)
{
    const QString what = QStringLiteral("Cannot read the column layout file");
    QFile file(pFile);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(what, file.errorString(), pFile);
    const QByteArray content = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        RaiseFileError(what, file.errorString(), pFile);
    if (content.size() > kMaxFileSize)
        RaiseFileError(what, QStringLiteral("larger than %1 bytes").arg(kMaxFileSize), pFile);

    // A line ends at LF or CR LF; a last line without a line end counts too.
    tyColOrders list;
    std::string_view text(content.constData(), static_cast<std::size_t>(content.size()));
    while (!text.empty()) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        list.push_back(ParseColOrderLine(line));
    }
    return list;
}

void SaveColOrder(const QString& pFile, const tyColOrders& pList)
{
    QString reason;
    if (!CreateColOrderFile(pFile, pList, reason))
        RaiseFileError(QStringLiteral("Cannot create the column layout file"), reason, pFile);
}

tyColOrders InitializeColOrderFile(const QString& pBesideExecutable, const QString& pFallbackFolder,
                                   QString* pUsedFile)
{
    QString used = pBesideExecutable;
    tyColOrders list;
    // Something of that name beside the executable is the user's file, even
    // when it cannot be read: its error is reported, not silently bypassed.
    if (QFileInfo::exists(pBesideExecutable)) {
        list = LoadColOrder(pBesideExecutable);
    } else {
        list = DefaultColOrders();
        QString reason;
        if (!CreateColOrderFile(pBesideExecutable, list, reason)) {
            used = FallbackFile(pBesideExecutable, pFallbackFolder);
            if (QFileInfo::exists(used)) {
                list = LoadColOrder(used);
            } else {
                QString fallbackReason;
                if (!MakeFolder(pFallbackFolder, fallbackReason) || !CreateColOrderFile(used, list, fallbackReason))
                    RaiseNeitherFolder(pBesideExecutable, reason, pFallbackFolder, fallbackReason);
            }
        }
    }
    if (pUsedFile)
        *pUsedFile = used;
    return list;
}
