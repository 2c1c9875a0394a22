#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// Gives each test a fresh home and config folder, so that nothing reads or writes the
// real user's settings.
class TempHomeTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    char tmpl[] = "/tmp/kelvo_settings_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    Root = tmpl;
    Home = Root + "/home";
    Config = Root + "/config";
    std::filesystem::create_directories(Home);
    SaveEnv("HOME", OldHome);
    SaveEnv("XDG_CONFIG_HOME", OldConfig);
    ::setenv("HOME", Home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
  }
  void TearDown() override
  {
    RestoreEnv("HOME", OldHome);
    RestoreEnv("XDG_CONFIG_HOME", OldConfig);
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }

  static void WriteFile(const std::string& path, const std::string& text)
  {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string ReadFile(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string Root, Home, Config;

 private:
  struct TSaved {
    bool Set = false;
    std::string Value;
  };
  static void SaveEnv(const char* name, TSaved& saved)
  {
    const char* v = std::getenv(name);
    saved.Set = v != nullptr;
    saved.Value = v ? v : "";
  }
  static void RestoreEnv(const char* name, const TSaved& saved)
  {
    if (saved.Set)
      ::setenv(name, saved.Value.c_str(), 1);
    else
      ::unsetenv(name);
  }
  TSaved OldHome, OldConfig;
};
