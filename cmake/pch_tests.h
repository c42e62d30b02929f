// Precompiled for the test programs: the common set and the test framework.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "pch.h"
