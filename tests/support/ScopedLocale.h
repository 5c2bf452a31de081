#pragma once
// Switches the process locale (every category) to the first installed of the locales named, for
// a scope, and puts back the one before when the scope ends. Tests use it to check that numbers
// and names are read and written the same in a locale with a decimal comma or Cyrillic letters.

#include <clocale>
#include <initializer_list>
#include <string>

class ScopedLocale
{
public:
    // Locales whose decimal separator is a comma, as a user's may be.
    static constexpr std::initializer_list<const char*> kDecimalComma = {
        "ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};

    explicit ScopedLocale(std::initializer_list<const char*> names = kDecimalComma)
    {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        for (const char* name : names)
        {
            if (std::setlocale(LC_ALL, name) != nullptr)
            {
                m_name = name;
                break;
            }
        }
    }
    ~ScopedLocale() { restore(); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Whether one of the locales was installed and is now the process locale.
    bool active() const { return !m_name.empty() && !m_restored; }
    const std::string& name() const { return m_name; }
    // Puts the locale before back now (before checks whose messages should not use it).
    void restore()
    {
        if (m_restored)
            return;
        std::setlocale(LC_ALL, m_previous.c_str());
        m_restored = true;
    }

private:
    std::string m_previous = "C";
    std::string m_name;
    bool m_restored = false;
};
