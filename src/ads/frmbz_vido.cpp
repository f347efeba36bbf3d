#include "ads/frmbz_vido.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ads/adart.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/shellopen.h"
#include "shell/clicklabel.h"

namespace {
constexpr int kPictures = 11;
const QSize kPictureSize(709, 902);  // 10635 x 13530 twips

// The pictures' place: as large as the window lets it, down to a little over half the full size, each picture
// scaled into it without changing its shape, so that the window fits a low screen with its buttons.
class PictureStack : public QWidget {
public:
    explicit PictureStack(QWidget* parent) : QWidget(parent) {}
    QSize sizeHint() const override { return kPictureSize; }
    QSize minimumSizeHint() const override { return kPictureSize * 0.55; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const QSize fit = kPictureSize.scaled(size(), Qt::KeepAspectRatio);
        for (QWidget* picture : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            picture->setGeometry(QRect(QPoint((width() - fit.width()) / 2, 0), fit));
    }
};

// Room a window's title bar and a task bar take from the screen.
constexpr int kTitleBar = 32;

const QList<QPixmap>& pictures()
{
    static const QList<QPixmap> all = [] {
        QList<QPixmap> l;
        for (int i = 0; i < kPictures; ++i) l << QPixmap::fromImage(AdArt::showcase(i));
        return l;
    }();
    return all;
}
}  // namespace

frmbz_vido::frmbz_vido(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmbz_vido");
    setWindowTitle(QStringLiteral("Korvan命理实例"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

    auto* stack = new PictureStack(this);
    for (int i = 0; i < kPictures; ++i) {
        auto* l = new ClickLabel(QString(), stack);
        l->setObjectName(QStringLiteral("Imgsl_%1").arg(i));
        l->setGeometry(QRect(QPoint(0, 0), kPictureSize));
        l->setScaledContents(true);
        l->setPixmap(pictures().at(i));
        connect(l, &ClickLabel::clicked, this, [this, i] { Imgsl_Click(i); });
        Imgsl << l;
    }

    lblts = new QLabel(this);
    lblts->setObjectName("lblts");
    lblts->setWordWrap(true);
    lblts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblts->setFixedWidth(230);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedHeight(30);
        return b;
    };
    cmdsyz = button("cmdsyz", QStringLiteral("上一张"));
    cmdxyz = button("cmdxyz", QStringLiteral("下一张"));
    cmdwjj = button("cmdwjj", QStringLiteral("打开样张文件夹"));
    cmdgb = button("cmdgb", QStringLiteral("关  闭"));
    connect(cmdsyz, &QPushButton::clicked, this, &frmbz_vido::cmdsyz_Click);
    connect(cmdxyz, &QPushButton::clicked, this, &frmbz_vido::cmdxyz_Click);
    connect(cmdwjj, &QPushButton::clicked, this, &frmbz_vido::cmdwjj_Click);
    connect(cmdgb, &QPushButton::clicked, this, &frmbz_vido::cmdgb_Click);

    auto* side = new QVBoxLayout;
    side->setContentsMargins(10, 10, 0, 0);
    side->addWidget(lblts, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(cmdsyz);
    steps->addWidget(cmdxyz);
    side->addLayout(steps);
    side->addWidget(cmdwjj);
    side->addWidget(cmdgb);
    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(0, 0, 10, 10);
    all->addWidget(stack, 1);
    all->addLayout(side);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(sizeHint().boundedTo(screen->availableGeometry().size() - QSize(0, kTitleBar)));
    Form_Load();
}

void frmbz_vido::Form_Load()
{
    m_current = 7;
    showCurrent();
    const QString para = QStringLiteral("\n\r\n     ");
    lblts->setText(QStringLiteral("温馨提示：") + para +
                   QStringLiteral("Korvan命理是本公司的另一款软件，按出生的年、月、日、时排出四柱，并配有图表说明。") +
                   para + QStringLiteral("它的排盘依照传统历法逐项推算，历法换算经过仔细核对，结果准确可靠。") + para +
                   QStringLiteral("命理之说属于传统文化，结果仅供参考和娱乐，请勿以此作为决策的依据。"));
    ensureFullSizeFiles();
}

void frmbz_vido::showCurrent()
{
    for (int i = 0; i < kPictures; ++i) Imgsl[i]->setVisible(i == m_current);
}

void frmbz_vido::cmdsyz_Click()
{
    m_current = m_current >= 1 && m_current <= 10 ? m_current - 1 : 10;
    showCurrent();
}

void frmbz_vido::cmdxyz_Click()
{
    m_current = m_current >= 0 && m_current <= 9 ? m_current + 1 : 0;
    showCurrent();
}

void frmbz_vido::Imgsl_Click(int index)
{
    if (index < 0 || index >= kPictures) return;
    ShellOpen::open(fullSizeFile(index));
}

void frmbz_vido::cmdwjj_Click()
{
    ShellOpen::open(folder() + '/');
}

void frmbz_vido::cmdgb_Click()
{
    close();
}

QString frmbz_vido::folder()
{
    return QDir(AppPaths::appDir()).filePath(QStringLiteral("mlslpic"));
}

QString frmbz_vido::fullSizeFile(int index)
{
    return QDir(folder()).filePath(QStringLiteral("%1.jpg").arg(index == 0 ? 11 : index));
}

void frmbz_vido::ensureFullSizeFiles()
{
    if (!QDir().mkpath(folder())) return;
    for (int i = 0; i < kPictures; ++i) {
        const QString file = fullSizeFile(i);
        if (QFileInfo::exists(file)) continue;
        AdArt::showcase(i).save(file, "JPEG", 90);
    }
}

namespace Ads {
void showShowcaseModal()
{
    frmbz_vido* w = FormRegistry::instance<frmbz_vido>();
    Modal::run(w);
}

void showShowcase()
{
    frmbz_vido* w = FormRegistry::instance<frmbz_vido>();
    w->show();
    w->raise();
    w->activateWindow();
}
}  // namespace Ads
