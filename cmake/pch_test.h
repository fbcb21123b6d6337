// Precompiled header shared by every test target.
#pragma once
#include "common/testing/QtPrint.h"
#include "pch.h"
#include <QTest>
#include <gtest/gtest.h>
