/*
 * Prints questions and alerts to the console, both split by MessageLines, and answers a question
 * at once with its first choice.
 */
#include "app/CommandLineUserInterface.h"

#include "base/ConsoleOutput.h"

namespace lv {

std::vector<std::wstring> MessageLines(const std::wstring& message) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start <= message.size()) {
        std::size_t end = message.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = message.size();
        // For "a\r\nb" the empty piece between \r and \n is skipped, leaving "a" and "b".
        if (end > start)
            lines.push_back(message.substr(start, end - start));
        // After the last piece end is message.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    return lines;
}

int CommandLineUserInterface::AskUser(const std::wstring&, const std::wstring& message,
                                      const std::wstring& first, const std::wstring&, const std::wstring&) {
    for (const std::wstring& line : MessageLines(message))
        PrintLine(line);
    PrintLine(L"(answered: " + first + L")");
    return kAnswerFirst;
}

void CommandLineUserInterface::ShowAlert(const std::wstring&, const std::wstring& message) {
    for (const std::wstring& line : MessageLines(message))
        PrintLine(line);
}

} // namespace lv
