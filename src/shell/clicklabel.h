#pragma once
// A caption that acts as a link: it reports clicks and every mouse movement over it, and keeps such movements
// from reaching the widget beneath (whose own movements mean "the pointer is over the background").
#include <QLabel>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = QString(), QWidget* parent = nullptr);
    void setTextColor(const QColor& c);
    QColor textColor() const;

signals:
    void clicked();
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_pressed = false;
};

// A widget whose mouse movements over its own area (not over its children) are reported: the page and panel
// backgrounds of the navigation page.
class MoveArea : public QWidget {
    Q_OBJECT
public:
    explicit MoveArea(QWidget* parent = nullptr);
    void setBackground(const QPixmap& pm);

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_background;
};
