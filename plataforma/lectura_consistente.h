#pragma once
// Reading many rows at once (a window's grid, a report's listing): the statements run in
// one deferred transaction that only reads, so the file is locked once for all of them
// and every statement sees the rows as of the same moment.
namespace plataforma {

class BaseDatos;

class LecturaConsistente {
public:
    // Begins the read (BEGIN DEFERRED); inside a transaction already open it adds nothing.
    explicit LecturaConsistente(BaseDatos &base);
    // Ends the read it began.
    ~LecturaConsistente();
    LecturaConsistente(const LecturaConsistente &) = delete;
    LecturaConsistente &operator=(const LecturaConsistente &) = delete;

private:
    BaseDatos &base_;
    bool propia_ = false;
};

} // namespace plataforma
