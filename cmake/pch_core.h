#pragma once
// The few Qt Core headers nearly every source includes; the precompiled header of the layers without widgets.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>
