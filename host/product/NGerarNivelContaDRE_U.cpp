// Levels of the lines of a statement plan.
#include "host/product/NGerarNivelContaDRE_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QHash>
#include <functional>

namespace {
QString Texto(TnClientDataSet& cds, const char* campo)
{
    TField* f = cds.FindField(QLatin1String(campo));
    return f ? f->AsString().trimmed() : QString();
}
} // namespace

void TnGerarNivelContaDRERepository::Carregar(TnClientDataSet& cds)
{
    m_linhas.clear();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        TnDadosContaNiveis d;
        d.ContaDRE = Texto(cds, "CONTADRE").toDouble();
        d.TipoClassif = Texto(cds, "TIPOCLASSIFDRE");
        d.Classificacao = Texto(cds, "CLASSIFCONTADRE");
        d.ClassifDescricao = Texto(cds, "CLASSIFDESCRICAO");
        d.TipoContaDRE = Texto(cds, "TIPOCONTADRE").toInt();
        m_linhas.push_back(d);
    }
}

QString TnGerarNivelContaDREBase::Chave(const TnDadosContaNiveis& d)
{
    return QStringLiteral("%1;%2").arg(QString::number(qint64(d.ContaDRE)).rightJustified(20, QLatin1Char('0')),
                                       d.TipoClassif);
}

TnGerarNivelContaDREDetalhe::TnGerarNivelContaDREDetalhe(std::shared_ptr<TnGerarNivelContaDRERepository> repositorio)
    : m_repositorio(std::move(repositorio))
{
}

void TnGerarNivelContaDREDetalhe::Executar(TnClientDataSet& cds, TnListaContaNivel& lista)
{
    lista.clear();
    m_repositorio->Carregar(cds);
    std::vector<TnDadosContaNiveis> linhas = m_repositorio->Linhas();

    // Statement lines by classification (the first one read wins a repeated classification).
    QHash<QString, size_t> titulos;
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].TipoClassif == QLatin1String("1") && !linhas[i].Classificacao.isEmpty()
            && !titulos.contains(linhas[i].Classificacao))
            titulos.insert(linhas[i].Classificacao, i);

    // The superior of a line: the nearest statement line found by dropping its last levels.
    auto superior = [&](size_t i) -> long {
        QString c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(linhas[i].Classificacao);
        for (; !c.isEmpty(); c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c))
            if (auto it = titulos.constFind(c); it != titulos.cend() && it.value() != i)
                return long(it.value());
        return -1;
    };
    // Classifications shrink on every step up, so the chain ends.
    std::vector<int> nivel(linhas.size(), 0);
    std::function<int(size_t)> calcular = [&](size_t i) -> int {
        if (nivel[i] > 0)
            return nivel[i];
        const long s = superior(i);
        if (s < 0) {
            linhas[i].NivelSuperior = QStringLiteral("0");
            linhas[i].ClassifSuperior.clear();
            return nivel[i] = 1;
        }
        const int n = calcular(size_t(s));
        linhas[i].NivelSuperior = QString::number(n);
        linhas[i].ClassifSuperior = linhas[size_t(s)].Classificacao;
        return nivel[i] = n + 1;
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        linhas[i].Nivel = calcular(i);
        lista[Chave(linhas[i])] = linhas[i];
    }
}
