#pragma once
// Open and save dialogs. Filters use the platform's form "Excel 文件 (*.xlsx)|*.xlsx|...".
// In test mode the next scripted file name is returned (an empty name is a cancel) and the request recorded.
#include <QList>
#include <QString>

class QWidget;

namespace FileDialog {

// Both start in the user's documents folder; a save proposes `proposedName` there (characters a file name
// cannot hold become "_").
// An open dialog may start in `folder` instead, when it exists.
QString getOpenFileName(QWidget* parent, const QString& title, const QString& filter,
                        const QString& folder = QString());
QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                        const QString& proposedName = QString());
// Converts "Name (*.a)|*.a|Other (*.b)|*.b" to Qt's "Name (*.a);;Other (*.b)".
QString toQtFilter(const QString& filter);

struct Request {
    bool save;
    QString title;
    QString filter;
    QString start;  // the folder, or the proposed file in it, the dialog opens on
};
void setTestMode(bool on);
void setNextFileName(const QString& path);
const QList<Request>& requests();
void clearLog();

}  // namespace FileDialog
