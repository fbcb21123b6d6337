// Precompiled header shared by every test target.
#pragma once
#include "pch.h"
#include "testing/QtPrint.h"
#include <QTest>
#include <gtest/gtest.h>
