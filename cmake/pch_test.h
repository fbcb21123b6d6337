// Precompiled header shared by every test target.
#pragma once
#include "pch_widgets.h"
#include "testing/QtPrint.h"
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
