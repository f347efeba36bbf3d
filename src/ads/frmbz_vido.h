#pragma once
// The showcase window: eleven sample pictures of the maker's other product, one shown at a time, a notice,
// and the full-size files of the picture folder "mlslpic" beside the program.
#include <QDialog>
#include <QList>

class ClickLabel;
class QLabel;
class QPushButton;

class frmbz_vido : public QDialog {
    Q_OBJECT
public:
    explicit frmbz_vido(QWidget* parent = nullptr);

    QList<ClickLabel*> Imgsl;  // indexes 0 to 10
    QLabel* lblts;
    QPushButton* cmdsyz;
    QPushButton* cmdxyz;
    QPushButton* cmdwjj;
    QPushButton* cmdgb;
    int current() const { return m_current; }

    void cmdsyz_Click();
    void cmdxyz_Click();
    void Imgsl_Click(int index);
    void cmdwjj_Click();
    void cmdgb_Click();

    // The picture folder and the full-size file of a picture (index 0 is "11.jpg").
    static QString folder();
    static QString fullSizeFile(int index);
    // Writes the program's own full-size files that the folder lacks; failures are left to the shell's open.
    static void ensureFullSizeFiles();

private:
    void Form_Load();
    void showCurrent();
    int m_current = 7;
};

namespace Ads {
void showShowcaseModal();  // the main window's load, on every fourth day
void showShowcase();       // the Help item: without being modal; an open window comes to the front
}  // namespace Ads
