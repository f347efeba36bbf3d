#include "platform/reportdialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/paper.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/windowkeys.h"

namespace {
// The platform's printing dialogs: 确定 the default button, Escape cancelling.
QDialogButtonBox* okCancel(QDialog* dlg)
{
    WindowKeys::platformDialog(dlg);
    auto* box = new QDialogButtonBox(dlg);
    box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName("cmdOK");
    box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
    QObject::connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return box;
}

template <class T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDoubleSpinBox* marginBox(const char* name, float twips)
{
    auto* s = named(new QDoubleSpinBox, name);
    s->setRange(0, 10);
    s->setDecimals(2);
    s->setSingleStep(0.1);
    s->setSuffix(QStringLiteral(" 厘米"));
    s->setValue(twips / 1440.0 * 2.54);
    s->setProperty("twips", twips);
    s->setProperty("shown", s->value());
    return s;
}

// A margin left as shown keeps its exact value: centimetres of two decimals would round it.
float toTwips(const QDoubleSpinBox* s)
{
    if (s->value() == s->property("shown").toDouble()) return s->property("twips").toFloat();
    return float(s->value() / 2.54 * 1440.0);
}
}  // namespace

PrintDialog::PrintDialog(int pageCount, QWidget* parent) : QDialog(parent)
{
    setObjectName("dlgPrint");
    setWindowTitle(QStringLiteral("打印"));
    m_printer = named(new QComboBox, "cboPrinter");
    m_printer->addItems(Printers::names());
    m_printer->setCurrentText(Printers::defaultName());
    m_copies = named(new QSpinBox, "spnCopies");
    m_copies->setRange(1, 99);
    auto* all = named(new QRadioButton(QStringLiteral("全部")), "optAll");
    m_pages = named(new QRadioButton(QStringLiteral("页码范围")), "optPages");
    all->setChecked(true);
    m_from = named(new QSpinBox, "spnFrom");
    m_to = named(new QSpinBox, "spnTo");
    for (QSpinBox* s : {m_from, m_to}) s->setRange(1, std::max(1, pageCount));
    m_to->setValue(std::max(1, pageCount));

    auto* range = new QGroupBox(QStringLiteral("打印范围"));
    auto* rl = new QHBoxLayout(range);
    rl->addWidget(all);
    rl->addWidget(m_pages);
    rl->addWidget(m_from);
    rl->addWidget(new QLabel(QStringLiteral("至")));
    rl->addWidget(m_to);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("打印机："), m_printer);
    form->addRow(QStringLiteral("份数："), m_copies);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(range);
    main->addWidget(okCancel(this));
}

QString PrintDialog::printer() const
{
    return m_printer->currentText();
}
int PrintDialog::copies() const
{
    return m_copies->value();
}
int PrintDialog::fromPage() const
{
    return m_pages->isChecked() ? m_from->value() : 0;
}
int PrintDialog::toPage() const
{
    return m_pages->isChecked() ? m_to->value() : 0;
}

PageSetupDialog::PageSetupDialog(const ActiveReport* report, QWidget* parent) : QDialog(parent)
{
    setObjectName("dlgPageSetup");
    setWindowTitle(QStringLiteral("纸张选择"));
    const QString printer = report->Printer.DeviceName.isEmpty() ? Printers::defaultName() : report->Printer.DeviceName;
    m_paper = named(new QComboBox, "cboPaper");
    for (const PaperForm& f : Paper::forms(printer)) {
        m_paper->addItem(QStringLiteral("%1 (%2 × %3 毫米)").arg(f.name).arg(f.width / 1000.0).arg(f.height / 1000.0),
                         int(f.code));
        if (f.code == report->Printer.PaperSize) m_paper->setCurrentIndex(m_paper->count() - 1);
    }
    auto* portrait = named(new QRadioButton(QStringLiteral("纵向")), "optPortrait");
    m_landscape = named(new QRadioButton(QStringLiteral("横向")), "optLandscape");
    (report->Printer.Orientation == 2 ? m_landscape : portrait)->setChecked(true);
    m_top = marginBox("spnTop", report->PageSettings.TopMargin);
    m_bottom = marginBox("spnBottom", report->PageSettings.BottomMargin);
    m_left = marginBox("spnLeft", report->PageSettings.LeftMargin);
    m_right = marginBox("spnRight", report->PageSettings.RightMargin);

    auto* paper = new QGroupBox(QStringLiteral("纸张"));
    auto* pl = new QFormLayout(paper);
    pl->addRow(QStringLiteral("大小："), m_paper);
    auto* orient = new QGroupBox(QStringLiteral("方向"));
    auto* ol = new QHBoxLayout(orient);
    ol->addWidget(portrait);
    ol->addWidget(m_landscape);
    auto* margins = new QGroupBox(QStringLiteral("页边距"));
    auto* ml = new QFormLayout(margins);
    ml->addRow(QStringLiteral("上："), m_top);
    ml->addRow(QStringLiteral("下："), m_bottom);
    ml->addRow(QStringLiteral("左："), m_left);
    ml->addRow(QStringLiteral("右："), m_right);
    auto* main = new QVBoxLayout(this);
    main->addWidget(paper);
    main->addWidget(orient);
    main->addWidget(margins);
    main->addWidget(okCancel(this));
}

void PageSetupDialog::apply(ActiveReport* report) const
{
    if (m_paper->currentIndex() >= 0) report->Printer.PaperSize = short(m_paper->currentData().toInt());
    report->Printer.Orientation = m_landscape->isChecked() ? 2 : 1;
    report->PageSettings.TopMargin = toTwips(m_top);
    report->PageSettings.BottomMargin = toTwips(m_bottom);
    report->PageSettings.LeftMargin = toTwips(m_left);
    report->PageSettings.RightMargin = toTwips(m_right);
}
