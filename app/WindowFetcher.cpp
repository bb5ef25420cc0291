#include "app/WindowFetcher.h"

#include <QProgressDialog>
#include <QPushButton>

TWindowFetcher::TWindowFetcher(QWidget* pParent, TWebFetcher::Limits pLimits)
    : FParent(pParent), FFetcher(pLimits)
{
}

tyFetchResult TWindowFetcher::Fetch(const std::string& pURL)
{
    QProgressDialog lProgress(FParent);
    lProgress.setObjectName(QStringLiteral("frmWebIncludes"));
    lProgress.setWindowTitle(QObject::tr("Reading web includes"));
    lProgress.setWindowModality(Qt::WindowModal);
    lProgress.setAutoReset(false);
    lProgress.setAutoClose(false);
    auto* lCancel = new QPushButton(QObject::tr("Cancel"), &lProgress);
    lCancel->setObjectName(QStringLiteral("bbtCancelFetch"));
    lProgress.setCancelButton(lCancel);
    lProgress.setLabelText(QObject::tr("Reading %1 ...").arg(QString::fromStdString(pURL)));
    lProgress.setRange(0, 0);
    // Shown at once: while it is up nothing else in the window can be used,
    // so the landscape cannot change under the includes being read.
    lProgress.setMinimumDuration(0);
    QObject::connect(&lProgress, &QProgressDialog::canceled, &FFetcher, [this] { FFetcher.Cancel(); });
    lProgress.show();
    lProgress.setValue(0);
    return FFetcher.Fetch(pURL);
}
