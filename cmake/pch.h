// Precompiled header shared by every target of the suite.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtNetwork>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
