#pragma once
// The few headers nearly every source includes; kept small, since every compile loads it.
#include "pch_core.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
