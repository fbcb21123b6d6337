// Precompiled header shared by every target of the suite.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtWidgets>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
