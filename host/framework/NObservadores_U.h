// Observer list used by the models (actions, forms, progress, globals): observers are
// std::function callbacks identified by the id Observar answers.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template<class... Args>
class TnObservadores
{
public:
    using Observador = std::function<void(Args...)>;

    int Observar(Observador fn)
    {
        const int id = m_proximo++;
        m_lista.emplace_back(id, std::move(fn));
        return id;
    }
    void DeixarDeObservar(int id)
    {
        m_lista.erase(std::remove_if(m_lista.begin(), m_lista.end(), [id](const auto& p) { return p.first == id; }),
                      m_lista.end());
    }
    // Observers may unsubscribe while being told.
    void Notificar(Args... args) const
    {
        // the common lone observer told through a copy of itself, without copying the list
        // (a progress frame is told once per row)
        if (m_lista.empty())
            return;
        if (m_lista.size() == 1) {
            const Observador fn = m_lista.front().second;
            fn(args...);
            return;
        }
        const auto copia = m_lista;
        for (const auto& [id, fn] : copia)
            fn(args...);
    }
    void Limpar() { m_lista.clear(); }

private:
    std::vector<std::pair<int, Observador>> m_lista;
    int m_proximo = 1;
};
