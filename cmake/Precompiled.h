// The Qt and standard headers most sources include, parsed once per target.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <functional>
