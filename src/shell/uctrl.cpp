#include "shell/uctrl.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "shell/art.h"
#include "shell/olecolor.h"

namespace {
constexpr int kTwips = 15;
const quint32 kDesignColor = 0x404040;

}  // namespace

UCtrl::UCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName("UCtrl");
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    auto picture = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->move(240 / kTwips, 120 / kTwips);
        return l;
    };
    OutImage = picture("OutImage");
    OnImage = picture("OnImage");
    DisImage = picture("DisImage");
    lblContent = new QLabel(QStringLiteral("lblaaaa"), this);
    lblContent->setObjectName("lblContent");
    lblContent->setAlignment(Qt::AlignCenter);
    lblContent->setAttribute(Qt::WA_TranslucentBackground);
    lblContent->setFont(Art::songFont(m_fontSize));
    setCaptionColor(OleColor::toColor(kDesignColor));
    fitCaption();
    readProperties({});
}

QString UCtrl::lblCaption() const
{
    return lblContent->text();
}
void UCtrl::setLblCaption(const QString& text)
{
    lblContent->setText(text);
    fitCaption();
}

int UCtrl::lblTop() const
{
    return m_captionTop * kTwips;
}
void UCtrl::setLblTop(int twips)
{
    m_captionTop = qRound(twips / double(kTwips));
    fitCaption();
}

static void setPicture(QLabel* l, const QPixmap& pm)
{
    l->setPixmap(pm);
    l->resize(pm.isNull() ? QSize(0, 0) : pm.size());
}

void UCtrl::setOnImagePath(const QPixmap& pm)
{
    setPicture(OnImage, m_on = pm);
}
void UCtrl::setOutImagePath(const QPixmap& pm)
{
    setPicture(OutImage, m_out = pm);
    fitCaption();
}
void UCtrl::setDisImagePath(const QPixmap& pm)
{
    setPicture(DisImage, m_dis = pm);
}

int UCtrl::FontSize() const
{
    return int(std::nearbyint(m_fontSize));
}
void UCtrl::setFontSize(double points)
{
    m_fontSize = points;
    lblContent->setFont(Art::songFont(points));
    fitCaption();
}

void UCtrl::setEnabledProperty(bool on)
{
    m_enabled = on;
    emit propertyChanged(QStringLiteral("Enabled"));
}

void UCtrl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitCaption();
}

void UCtrl::UCtrlOut()
{
    if (!m_enabled) return;
    OnImage->hide();
    OutImage->show();
    setCaptionColor(OleColor::toColor(m_outColor));
}

bool UCtrl::isHover() const
{
    return OnImage->isVisibleTo(this);
}
QColor UCtrl::captionColor() const
{
    return lblContent->palette().color(QPalette::WindowText);
}

void UCtrl::setCaptionColor(const QColor& c)
{
    QPalette pal = lblContent->palette();
    pal.setColor(QPalette::WindowText, c);
    lblContent->setPalette(pal);
}

void UCtrl::fitCaption()
{
    lblContent->adjustSize();
    lblContent->resize(lblContent->width(), qMax(lblContent->height(), 210 / kTwips));
    // Centred under the picture place.
    const int pictureWidth = m_out.isNull() ? 1245 / kTwips : m_out.width();
    // Kept inside a control that is too low for the caption at its design place.
    const int y = qMax(0, qMin(m_captionTop, height() - lblContent->height()));
    lblContent->move(qMax(0, 240 / kTwips + (pictureWidth - lblContent->width()) / 2), y);
}

void UCtrl::readProperties(const QVariantMap& s)
{
    setLblCaption(s.value("lblCaption", QStringLiteral("lblaaaa")).toString());
    m_enabled = s.value("Enabled", true).toBool();
    setLblTop(s.value("lblTop", lblTop()).toInt());
    setFontSize(s.value("FontSize", 11.0).toDouble());
    m_onColor = s.value("Oncolor", 0xFFu).toUInt();
    m_outColor = s.value("Outcolor", kDesignColor).toUInt();
    setOnImagePath(s.value("OnImagePath").value<QPixmap>());
    setOutImagePath(s.value("OutImagePath").value<QPixmap>());
    setDisImagePath(s.value("DisImagePath").value<QPixmap>());
    OnImage->hide();
    OutImage->setVisible(m_enabled);
    DisImage->setVisible(!m_enabled);
}

QVariantMap UCtrl::writeProperties() const
{
    QVariantMap s;
    auto put = [&s](const char* key, const QVariant& v, const QVariant& def) {
        if (v != def) s.insert(key, v);
    };
    put("lblCaption", lblCaption(), QStringLiteral("lblaaaa"));
    put("Enabled", m_enabled, true);
    // lblTop is written with its own value as the default, so the caption comes back at its design place.
    put("FontSize", m_fontSize, 11.0);
    put("Oncolor", m_onColor, 0xFFu);
    put("Outcolor", m_outColor, kDesignColor);
    if (!m_on.isNull()) s.insert("OnImagePath", m_on);
    if (!m_out.isNull()) s.insert("OutImagePath", m_out);
    if (!m_dis.isNull()) s.insert("DisImagePath", m_dis);
    return s;
}

// The pictures and the caption do not track the mouse, so movement over them never arrives here: only
// movement over the control's own margin turns it to its hover look.
void UCtrl::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (!m_enabled) return;
    setCaptionColor(OleColor::toColor(m_onColor));
    OutImage->hide();
    OnImage->show();
}

void UCtrl::mousePressEvent(QMouseEvent* e)
{
    m_pressed = m_enabled && e->button() == Qt::LeftButton;
    e->accept();
}

void UCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = m_pressed && m_enabled && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click) emit Click();
}
