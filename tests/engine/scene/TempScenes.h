/*
 * Gives a test a private folder on disk to fill, rewrite and empty while it runs. The folder is
 * created empty with the object and deleted with it, so whatever reads from root() must be done
 * before then.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace scenetest {

// A scenes folder of its own for one test, removed afterwards.
class TempScenes {
public:
    TempScenes() {
        // There is current test info only while a test is running, so this object must be made
        // inside one, for instance as a fixture member. A static one would dereference null.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterized tests have slashes in their names, which would otherwise split the folder
        // name into nested folders: "Gestures/Suite.Case/Tap" becomes "Gestures_Suite.Case_Tap".
        for (char& ch : name)
            if (ch == '/')
                ch = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("ironshift-scenes-" + std::to_string(::getpid()) + "-" + name);
        // Process ids get reused and a crashed run skips the destructor, so a folder of this name
        // may still hold old files.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempScenes() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, and an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(root_, ec);
    }
    TempScenes(const TempScenes&) = delete;
    TempScenes& operator=(const TempScenes&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& file, const std::string& text) const {
        const auto path = root_ / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when
        // write returns. Opening it truncates, so a second write replaces the file.
        std::ofstream(path) << text;
    }
    void copyFrom(const std::filesystem::path& folder) const {
        std::filesystem::copy(folder, root_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            std::filesystem::remove_all(entry.path());
    }

private:
    std::filesystem::path root_;
};

} // namespace scenetest
