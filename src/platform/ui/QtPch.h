// Precompiled header of the Qt windows library.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
