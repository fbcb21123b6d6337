// Precompiled header shared by every test target.
#pragma once
#include "common/testing/QtPrint.h"
#include "pch.h"
#include <QtTest>
#include <gtest/gtest.h>
