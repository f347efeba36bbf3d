#include "shell/clicklabel.h"

#include <QMouseEvent>
#include <QPainter>

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

// The disabled colour stays the style's, so that a greyed caption looks greyed whatever colour it is given.
void ClickLabel::setTextColor(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, c);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, c);
    setPalette(pal);
}

QColor ClickLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved();
    e->accept();
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click) emit clicked();
}

MoveArea::MoveArea(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void MoveArea::setBackground(const QPixmap& pm)
{
    m_background = pm;
    update();
}

void MoveArea::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved();
    e->accept();
}

void MoveArea::paintEvent(QPaintEvent*)
{
    if (m_background.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}
