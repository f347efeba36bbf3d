#include "shell/frmbz_about.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "shell/art.h"
#include "shell/maker.h"

frmbz_about::frmbz_about(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmbz_about");
    setWindowTitle(QStringLiteral("关于软件"));
    auto* picture = new QLabel(this);
    picture->setPixmap(Art::aboutPicture(QSize(72, 72)));
    picture->setAlignment(Qt::AlignTop);
    lbledition = new QLabel(QStringLiteral("V2.5"), this);
    lbledition->setObjectName("lbledition");
    cmdqd = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdqd->setObjectName("cmdqd");
    connect(cmdqd, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QGridLayout;
    texts->setVerticalSpacing(8);
    texts->setHorizontalSpacing(2);
    texts->setColumnStretch(1, 1);
    int row = 0;
    auto line = [&](const QString& caption, QWidget* value) {
        texts->addWidget(new QLabel(caption, this), row, 0);
        texts->addWidget(value, row++, 1);
    };
    line(QStringLiteral("软件名称："), new QLabel(QStringLiteral("Korvan进销存管理系统"), this));
    line(QStringLiteral("软件版本："), lbledition);
    line(QStringLiteral("公司主页："), new QLabel(Maker::homePage(), this));
    texts->addWidget(new QLabel(QStringLiteral("联系电话：") + Maker::telephone(), this), row++, 0, 1, 2);
    texts->addWidget(new QLabel(QStringLiteral("广告联系：") + Maker::adContact(), this), row++, 0, 1, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 14);
    outer->addLayout(top);
    outer->addSpacing(10);
    outer->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}
