/*
 * Keeps one view's column arrangement and window geometry in the user's QSettings under the group
 * ServicesWindow/<view>, with columns stored by key rather than by index. Load rebuilds a complete
 * arrangement from the stored lists, Save writes the order, the hidden keys and a key-to-width
 * map, and Forget removes those three values so that Load returns none again. The geometry lives
 * in the same group but Forget leaves it. Each call opens its own settings object, which is
 * destroyed when the call ends.
 */
#include "services/ColumnSettings.h"

#include "services/ServiceColumns.h"

#include <QStringList>

namespace {

QString Group(const QString& pView)
{
    return QStringLiteral("ServicesWindow/") + pView;
}

QString KeyOf(int pColumn)
{
    return QString::fromLatin1(ServiceColumns()[std::size_t(pColumn)].Key);
}

int ColumnOf(const QString& pKey)
{
    return ServiceColumnOfKey(pKey.toStdString());
}

} // namespace

std::unique_ptr<QSettings> OpenUserSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("landscape-editor"),
                                       QStringLiteral("landscape-editor"));
}

// A missing or empty columns list counts as no arrangement, so hidden and widths are read only
// when columns exists. Unknown keys and repeats are dropped: columns [name, bogus, name] puts
// column name first, then the other 47 in index order, all of them hidden.
std::optional<TColumnArrangement> LoadUserArrangement(const QString& pView)
{
    const auto settings = OpenUserSettings();
    settings->beginGroup(Group(pView));
    const QStringList order = settings->value(QStringLiteral("columns")).toStringList();
    if (order.isEmpty())
        return std::nullopt;
    TColumnArrangement arrangement;
    std::vector<char> listed(kServiceColumnCount, 0);
    for (const QString& key : order)
        if (const int col = ColumnOf(key); col >= 0 && !listed[std::size_t(col)]) {
            listed[std::size_t(col)] = 1;
            arrangement.Order.push_back(col);
        }
    // Columns the settings do not know follow, hidden.
    arrangement.Hidden.assign(kServiceColumnCount, 0);
    for (int col = 0; col < kServiceColumnCount; ++col)
        if (!listed[std::size_t(col)]) {
            arrangement.Order.push_back(col);
            arrangement.Hidden[std::size_t(col)] = 1;
        }
    // Listed columns stay shown unless the hidden list also names them.
    for (const QString& key : settings->value(QStringLiteral("hidden")).toStringList())
        if (const int col = ColumnOf(key); col >= 0)
            arrangement.Hidden[std::size_t(col)] = 1;
    const QVariantMap widths = settings->value(QStringLiteral("widths")).toMap();
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        bool ok = false;
        const int width = it.value().toInt(&ok);
        // Only widths of 1 to 10000 that parse as integers and belong to a known key are kept;
        // anything else is dropped without notice.
        if (const int col = ColumnOf(it.key()); col >= 0 && ok && width > 0 && width <= 10000)
            arrangement.Widths[col] = width;
    }
    return arrangement;
}

void SaveUserArrangement(const QString& pView, const TColumnArrangement& pArrangement)
{
    QStringList order, hidden;
    for (const int col : pArrangement.Order) {
        order << KeyOf(col);
        // The size check keeps an arrangement whose Hidden is shorter than its Order from being
        // read past its end; such columns are stored as shown.
        if (std::size_t(col) < pArrangement.Hidden.size() && pArrangement.Hidden[std::size_t(col)])
            hidden << KeyOf(col);
    }
    QVariantMap widths;
    for (const auto& [col, width] : pArrangement.Widths)
        widths.insert(KeyOf(col), width);
    const auto settings = OpenUserSettings();
    settings->beginGroup(Group(pView));
    settings->setValue(QStringLiteral("columns"), order);
    settings->setValue(QStringLiteral("hidden"), hidden);
    settings->setValue(QStringLiteral("widths"), widths);
}

void ForgetUserArrangement(const QString& pView)
{
    const auto settings = OpenUserSettings();
    settings->beginGroup(Group(pView));
    for (const char* key : {"columns", "hidden", "widths"})
        settings->remove(QString::fromLatin1(key));
}

QByteArray LoadWindowGeometry(const QString& pView)
{
    return OpenUserSettings()->value(Group(pView) + QStringLiteral("/geometry")).toByteArray();
}

void SaveWindowGeometry(const QString& pView, const QByteArray& pGeometry)
{
    OpenUserSettings()->setValue(Group(pView) + QStringLiteral("/geometry"), pGeometry);
}
