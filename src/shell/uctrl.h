#pragma once
// The picture button: a picture with a caption under it. Under the mouse it turns to its hover picture and
// colour and stays so until the host calls UCtrlOut(); a click anywhere on it raises one Click.
// Colours are OLE colour values. Settings are stored by the host as a map (readProperties/writeProperties):
// a setting equal to its default is not written, a missing one reads as its default.
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>

class QLabel;

class UCtrl : public QWidget {
    Q_OBJECT
public:
    explicit UCtrl(QWidget* parent = nullptr);

    QString lblCaption() const;
    void setLblCaption(const QString& text);
    int lblTop() const;  // twips
    void setLblTop(int twips);
    QPixmap OnImagePath() const { return m_on; }
    void setOnImagePath(const QPixmap& pm);
    QPixmap OutImagePath() const { return m_out; }
    void setOutImagePath(const QPixmap& pm);
    QPixmap DisImagePath() const { return m_dis; }
    void setDisImagePath(const QPixmap& pm);
    quint32 OnColor() const { return m_onColor; }
    void setOnColor(quint32 ole) { m_onColor = ole; }  // shows at the next hover
    quint32 OutColor() const { return m_outColor; }
    void setOutColor(quint32 ole) { m_outColor = ole; }  // shows at the next UCtrlOut
    int FontSize() const;                                // whole points, halves to the even neighbour
    void setFontSize(double points);
    bool Enabled() const { return m_enabled; }
    void setEnabledProperty(bool on);  // only whether it answers the mouse; the picture on show stays

    void UCtrlOut();
    bool isHover() const;
    QColor captionColor() const;
    double fontSizeExact() const { return m_fontSize; }

    // Creating an instance from stored settings, and saving them.
    void readProperties(const QVariantMap& stored);
    QVariantMap writeProperties() const;

signals:
    void Click();
    void propertyChanged(const QString& name);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setCaptionColor(const QColor& c);
    void fitCaption();

    QLabel* OutImage;
    QLabel* OnImage;
    QLabel* DisImage;
    QLabel* lblContent;
    QPixmap m_on, m_out, m_dis;
    quint32 m_onColor = 0xFF;
    quint32 m_outColor = 0x404040;
    double m_fontSize = 11;
    int m_captionTop = 1380 / 15;  // pixels
    bool m_enabled = true;
    bool m_pressed = false;
};
