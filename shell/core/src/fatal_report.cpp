/*
 * Reports a fatal failure on stderr with the thread name and source location, then exits. Thread
 * names are kept in full per thread, while the system copy is cut to its limit.
 */
#include "hearth/fatal_report.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace hearth {

namespace {

constexpr std::size_t system_thread_name_limit = 15;

std::string& thread_name_slot() {
    // Every thread starts as "main" until it is named, not only the first thread.
    thread_local std::string name = "main";
    return name;
}

}  // namespace

void name_current_thread(std::string name) {
    // The system name is cut to 15 characters; reports show the full name kept below.
    std::string fits = name.substr(0, system_thread_name_limit);
    pthread_setname_np(pthread_self(), fits.c_str());
    thread_name_slot() = std::move(name);
}

const std::string& current_thread_name() { return thread_name_slot(); }

void write_fatal_report(std::string_view message, std::source_location where) {
    std::cerr << "thread '" << current_thread_name() << "' failed at " << where.file_name() << ':' << where.line()
              << ':' << where.column() << ":\n"
              << message << '\n'
              << std::flush;
}

void fatal_exit(std::string_view message, std::source_location where) {
    write_fatal_report(message, where);
    std::fflush(nullptr);
    std::exit(fatal_exit_status);
}

}  // namespace hearth
