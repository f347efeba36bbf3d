#include "documents/partnerentry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"

PartnerEntry::PartnerEntry(QWidget* form, QWidget* frame, DropDownKind kind, Pick pick, int maxLength)
    : QObject(form), m_form(form), m_frame(frame), m_pick(std::move(pick))
{
    txtdwmc = FormBits::lineEdit(frame, "txtdwmc", maxLength);
    cmddwmc = FormBits::button(frame, "cmddwmc", QStringLiteral(">"));
    cmddwmc->setFixedWidth(px(300));
    field = new QWidget(frame);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(txtdwmc, 1);
    row->addWidget(cmddwmc);
    InputAids::install(txtdwmc, InputAids::SelectAll | InputAids::FocusColour);

    VSFlexGrid2 = new FlexGrid(form);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    VSFlexGrid2->resize(px(5505), px(2085));
    m_drop = new DropDown(txtdwmc, VSFlexGrid2, std::move(kind), this);
    // A name typed over the choice is no longer that partner.
    connect(m_drop, &DropDown::edited, this, [this] { DocBits::setTag(txtdwmc, QString()); });
    connect(cmddwmc, &QPushButton::clicked, this, &PartnerEntry::cmddwmc_Click);
    form->installEventFilter(this);
    frame->installEventFilter(this);
}

void PartnerEntry::init()
{
    m_drop->init();
}

void PartnerEntry::show(const QString& name, qint64 id)
{
    m_drop->setTextQuietly(name);
    DocBits::setTag(txtdwmc, QString::number(id));
    m_drop->hide();
}

qint64 PartnerEntry::id() const
{
    return DocBits::tag(txtdwmc).trimmed().toLongLong();
}

void PartnerEntry::cmddwmc_Click()
{
    if (const auto partner = m_pick(m_form)) show(partner->name, partner->id);
    m_drop->hide();
}

bool PartnerEntry::eventFilter(QObject* o, QEvent* e)
{
    if ((o == m_form || o == m_frame) && e->type() == QEvent::MouseButtonPress) m_drop->hide();
    return QObject::eventFilter(o, e);
}
