// Precompiled header shared by every test target.
#pragma once
#include "pch.h"
#include <QtTest>
#include <gtest/gtest.h>
#include "common/testing/QtPrint.h"
