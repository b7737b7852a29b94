// Provider: reading a cursor into a dataset (field types from the columns) and applying
// the change log row by row inside one transaction, with the update and reconcile hooks.
#include "host/data/NDataSetProvider_U.h"

#include "host/core/Nutil_U.h"
#include "host/data/DadosInterno.h"
#include "host/db/NComandoPG_U.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QScopeGuard>
#include <algorithm>

namespace {

TFieldType TipoDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QDateTime:
        return ftTimeStamp;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::Bool:
        return ftBoolean;
    default:
        return v.typeId() == qMetaTypeId<Decimal>() ? ftFMTBcd : ftString;
    }
}

// A selection of more than this many pages is read in the page's order on SQLite.
constexpr int kPaginasOrdenadas = 20;
// Between the steps of a page's condition (see CondicaoPagina).
const QChar kPassos(0x1e);

QString ChaveTexto(const std::vector<QVariant>& linha, const std::vector<int>& colunas)
{
    QString r;
    for (int c : colunas)
        r += linha[size_t(c)].toString() + QChar(0x1f);
    return r;
}

// The rows of `chaves` (values of the key columns `nomes`, not null), their values bound in
// `valores`: those sharing all key columns but the last in one IN list, which both engines read
// by the key's index.
QString CondicaoDasChaves(const QStringList& nomes, const std::vector<std::vector<QVariant>>& chaves, QVariantMap& valores)
{
    const int ultimo = int(nomes.size()) - 1;
    QHash<QString, int> grupos;
    std::vector<QStringList> prefixos, listas;
    int n = 0;
    const auto marca = [&](const QVariant& v) {
        const QString m = QStringLiteral("vorn_c%1").arg(n++);
        valores.insert(m, v);
        return QLatin1Char(':') + m;
    };
    for (const std::vector<QVariant>& k : chaves) {
        QString prefixo;
        for (int i = 0; i < ultimo; ++i)
            prefixo += k[size_t(i)].toString() + QChar(0x1f);
        auto it = grupos.find(prefixo);
        if (it == grupos.end()) {
            QStringList p;
            for (int i = 0; i < ultimo; ++i)
                p << QStringLiteral("%1 = %2").arg(nomes[i], marca(k[size_t(i)]));
            it = grupos.insert(prefixo, int(listas.size()));
            prefixos.push_back(p);
            listas.emplace_back();
        }
        listas[size_t(*it)] << marca(k[size_t(ultimo)]);
    }
    QStringList ou;
    for (size_t g = 0; g < listas.size(); ++g) {
        QStringList p = prefixos[g];
        p << QStringLiteral("%1 in (%2)").arg(nomes[ultimo], listas[g].join(QStringLiteral(", ")));
        ou << QLatin1Char('(') + p.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return ou.join(QStringLiteral(" or "));
}

// Column `coluna` of the cursor's row in the storage of field `f`: amounts go from the result to
// the field's storage without a QVariant of Decimal.
QVariant CelulaDoCursor(TnSQLCursor& cursor, int coluna, const TField& f)
{
    Decimal d;
    if (f.DataType() == ftFMTBcd && cursor.ValorDecimal(coluna, d))
        return TnClientDataSet::ArmazenarDecimal(f, d);
    return TnClientDataSet::ArmazenarCarregado(f, cursor.Value(coluna));
}

} // namespace

namespace Nutildata {

TFieldDef DefinicaoDaColuna(const ColunaInfo& c)
{
    TFieldDef d;
    d.Name = c.nome;
    const QString decl = c.tipoDeclarado.toUpper();
    switch (c.tipo) {
    case TipoColuna::Inteiro:
        if (decl.contains(QLatin1String("SMALLINT")) || decl == QLatin1String("INT2"))
            d.DataType = ftSmallint;
        else if (decl.isEmpty() || decl.contains(QLatin1String("BIGINT")) || decl == QLatin1String("INT8"))
            d.DataType = ftLargeint;
        else
            d.DataType = ftInteger;
        break;
    case TipoColuna::Decimal:
        d.DataType = ftFMTBcd;
        d.Size = c.escala >= 0 ? std::min(c.escala, int(Decimal::Escala)) : Decimal::Escala;
        d.Precision = c.tamanho > 0 ? c.tamanho : (c.escala >= 0 ? 18 : 38);
        break;
    case TipoColuna::Real:
        d.DataType = ftFloat;
        break;
    case TipoColuna::Texto:
        d.DataType = decl.startsWith(QLatin1String("CHAR")) || decl.startsWith(QLatin1String("BPCHAR")) ? ftFixedChar : ftString;
        d.Size = c.tamanho > 0 ? c.tamanho : 0;
        break;
    case TipoColuna::Data:
        d.DataType = ftDate;
        break;
    case TipoColuna::DataHora:
        d.DataType = ftTimeStamp;
        break;
    case TipoColuna::Binario:
        d.DataType = ftBlob;
        break;
    case TipoColuna::Desconhecido:
        d.DataType = ftUnknown;
        break;
    }
    return d;
}

QSet<QString> ColunasDaTabela(TnDMConexao& con, const QString& tabela)
{
    Nutildb::ValidarIdentificador(tabela);
    QSet<QString> cols;
    auto cursor = con.ExecuteQuery(QStringLiteral("select * from %1 where 1 = 0").arg(tabela));
    for (const ColunaInfo& c : cursor->Colunas())
        cols.insert(c.nome.toUpper());
    return cols;
}

bool ColunaGravada(const TField& f)
{
    TnClientDataSet* ds = f.DataSet();
    auto* provider = ds ? dynamic_cast<TnDataSetProvider*>(ds->Provider()) : nullptr;
    return provider && provider->GravaColuna(*ds, f);
}

namespace {
TnDataSetProvider* PaginasPorLer(TnClientDataSet& ds)
{
    auto* p = dynamic_cast<TnDataSetProvider*>(ds.Provider());
    return p && ds.Active() && p->TemMaisPaginas() && !ds.Filtered() && !ds.RangeAtivo() ? p : nullptr;
}
} // namespace

Decimal SomaSelecao(TnClientDataSet& ds, const QString& campo)
{
    TnDataSetProvider* p = PaginasPorLer(ds);
    if (!p)
        return ds.SumFloatValue(campo);
    const TField* f = ds.FieldByName(campo);
    Decimal soma = p->SomarCampo(ds, campo);
    if (f->Coluna() < 0)
        return soma;
    const size_t col = size_t(f->Coluna());
    for (nhdata::Registro* r : ds.Delta()) {
        const std::vector<QVariant>& antes = r->orig ? *r->orig : r->v;
        if (r->status != usDeleted)
            soma += TnClientDataSet::DecimalDaCelula(*f, r->v[col]);
        if (r->status != usInserted)
            soma -= TnClientDataSet::DecimalDaCelula(*f, antes[col]);
    }
    return soma;
}

namespace {
// A paged selection the database orders and filters: read by its SQL (not written by a page
// generator), not all read or already filtered there.
TnDataSetProvider* SelecaoNoBanco(TnClientDataSet& ds)
{
    auto* p = dynamic_cast<TnDataSetProvider*>(ds.Provider());
    return p && ds.Active() && p->Paginado() && !p->PaginasGeradas()
                   && (p->TemMaisPaginas() || !p->FiltroPaginas().isEmpty()) && !ds.Filtered() && !ds.RangeAtivo()
               ? p
               : nullptr;
}

// PostgreSQL: the accented letters and their plain ones, as Nutil::LimparAcentuacao takes them.
const std::pair<QString, QString>& LetrasAcentuadas()
{
    static const std::pair<QString, QString> letras = [] {
        std::pair<QString, QString> r;
        for (char16_t u = 0xC0; u < 0x250; ++u) {
            const QString c(QChar{u});
            const QString sem = Nutil::LimparAcentuacao(c);
            if (sem != c && sem.size() == 1 && sem[0].unicode() < 0x80) {
                r.first += c;
                r.second += sem;
            }
        }
        return r;
    }();
    return letras;
}
} // namespace

bool SelecaoFiltradaNoBanco(TnClientDataSet& ds)
{
    return SelecaoNoBanco(ds) && ds.State() == dsBrowse && ds.ChangeCount() == 0;
}

bool FiltrarSelecao(TnClientDataSet& ds, const QString& condicao, const QVariantMap& valores)
{
    if (!SelecaoFiltradaNoBanco(ds))
        return false;
    TnDataSetProvider* p = SelecaoNoBanco(ds);
    if (condicao.trimmed() != p->FiltroPaginas().trimmed() || valores != p->ValoresFiltroPaginas())
        p->FiltrarPaginas(ds, condicao.trimmed(), valores);
    return true;
}

QString CondicaoTexto(TnClientDataSet& ds, const TField& f, const QString& texto, bool inicio, const QString& nome,
                      QVariantMap& valores)
{
    auto* p = dynamic_cast<TnDataSetProvider*>(ds.Provider());
    if (!p || !p->DataSet() || f.FieldKind() != fkData || f.OnGetText || !f.Items.isEmpty() || !f.FormatoExibicao().isEmpty()
        || p->DataSet()->CamposGetFieldData().contains(f.FieldName(), Qt::CaseInsensitive))
        return QString();
    const TFieldType t = f.DataType();
    const bool textual = t == ftString || t == ftFixedChar || t == ftMemo;
    if (!textual && t != ftSmallint && t != ftInteger && t != ftLargeint && t != ftDate)
        return QString();
    const bool sqlite = p->DataSet()->Conexao().EhSQLite();
    Nutildb::ValidarIdentificador(f.FieldName());
    Nutildb::ValidarIdentificador(nome);
    QString padrao;
    for (const QChar c : Nutil::LimparAcentuacao(texto.trimmed()).toLower()) {
        if (c == u'!' || c == u'%' || c == u'_')
            padrao += u'!';
        padrao += c;
    }
    valores.insert(nome, inicio ? padrao + u'%' : u'%' + padrao + u'%');
    QString coluna = f.FieldName();
    if (t == ftDate)   // shown as 31/12/2026
        coluna = (sqlite ? QStringLiteral("strftime('%d/%m/%Y', %1)") : QStringLiteral("to_char(%1, 'DD/MM/YYYY')")).arg(coluna);
    else if (!textual)
        coluna = QStringLiteral("cast(%1 as varchar(20))").arg(coluna);
    else if (sqlite)
        coluna = QStringLiteral("VORN_SEMACENTO(%1)").arg(coluna);
    else
        coluna = QStringLiteral("lower(translate(%1, '%2', '%3'))").arg(coluna, LetrasAcentuadas().first, LetrasAcentuadas().second);
    if (inicio)
        coluna = QStringLiteral("ltrim(%1)").arg(coluna);
    return QStringLiteral("%1 like :%2 escape '!'").arg(coluna, nome);
}

bool OrdenarSelecao(TnClientDataSet& ds, const QString& campo, bool descendente)
{
    TnDataSetProvider* p = SelecaoNoBanco(ds);
    const TField* f = ds.FindField(campo);
    if (!p || !f || f->FieldKind() != fkData || ds.State() != dsBrowse || ds.ChangeCount() > 0)
        return false;
    p->OrdenarPaginas(ds, f->FieldName(), descendente ? QStringList{f->FieldName()} : QStringList{});
    return true;
}

bool SelecaoContadaNoBanco(TnClientDataSet& ds)
{
    return PaginasPorLer(ds) != nullptr;
}

qint64 ContagemSelecao(TnClientDataSet& ds)
{
    TnDataSetProvider* p = PaginasPorLer(ds);
    if (!p)
        return ds.RecordCount();
    qint64 n = p->ContarRegistros(ds);
    for (nhdata::Registro* r : ds.Delta())
        n += r->status == usInserted ? 1 : (r->status == usDeleted ? -1 : 0);
    return n;
}

void LerCursor(TnClientDataSet& ds, TnSQLCursor& cursor, bool manterLinhas,
               const std::function<bool(const std::vector<QVariant>&)>& aceitar, const TnSQLDataSet* origem)
{
    const QList<ColunaInfo>& colunas = cursor.Colunas();
    bool temCamposDeDados = false;
    for (const TFieldDef& d : ds.FieldDefs())
        temCamposDeDados = temCamposDeDados || d.Kind == fkData;
    std::vector<QVariantList> espera;   // rows read while unknown column types are settled
    if (!temCamposDeDados) {
        std::vector<TFieldDef> defs;
        QList<int> desconhecidas;
        for (int i = 0; i < colunas.size(); ++i) {
            defs.push_back(DefinicaoDaColuna(colunas[i]));
            if (defs.back().DataType == ftUnknown)
                desconhecidas << i;
        }
        while (!desconhecidas.isEmpty() && cursor.Next()) {
            espera.push_back(cursor.Row());
            for (int k = desconhecidas.size() - 1; k >= 0; --k) {
                const QVariant& v = espera.back()[desconhecidas[k]];
                if (v.isValid() && !v.isNull()) {
                    TFieldDef& d = defs[size_t(desconhecidas[k])];
                    d.DataType = TipoDoValor(v);
                    if (d.DataType == ftFMTBcd) {
                        d.Size = Decimal::Escala;
                        d.Precision = 38;
                    }
                    desconhecidas.removeAt(k);
                }
            }
        }
        for (int i : desconhecidas)
            defs[size_t(i)].DataType = ftString;
        auto& atuais = ds.FieldDefs();
        std::vector<TFieldDef> outros(atuais.begin(), atuais.end());   // calculated, lookup
        atuais = defs;
        atuais.insert(atuais.end(), outros.begin(), outros.end());
        ds.MarcarCamposDinamicos();
    }
    ds.IniciarCarga(!manterLinhas);
    // column of the result -> field
    struct Mapa
    {
        int coluna;
        const TField* campo;
    };
    std::vector<Mapa> mapa;
    size_t colunasLinha = 0;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i)->Coluna() >= 0)
            ++colunasLinha;
    for (int i = 0; i < colunas.size(); ++i)
        if (const TField* f = ds.FindField(colunas[i].nome); f && f->Coluna() >= 0)
            mapa.push_back({i, f});
    // fields whose fetch goes through the SQL dataset's handler
    std::vector<const Mapa*> ganchos;
    if (origem && origem->OnGetFieldData())
        for (const Mapa& m : mapa)
            if (origem->CamposGetFieldData().contains(m.campo->FieldName(), Qt::CaseInsensitive))
                ganchos.push_back(&m);
    auto converter = [&](auto celula, auto bruto) {
        std::vector<QVariant> linha(colunasLinha);
        for (const Mapa& m : mapa)
            linha[size_t(m.campo->Coluna())] = celula(m);
        for (const Mapa* m : ganchos) {
            const auto coluna = [&](const QString& nome) {
                for (int i = 0; i < colunas.size(); ++i)
                    if (colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
                        return bruto(i);
                return QVariant();
            };
            QVariant valor = bruto(m->coluna);
            if (!origem->OnGetFieldData()(m->campo->FieldName(), valor, coluna))
                valor = QVariant();
            linha[size_t(m->campo->Coluna())] = TnClientDataSet::ArmazenarCarregado(*m->campo, valor);
        }
        if (!aceitar || aceitar(linha))
            ds.AdicionarLinhaCarregada(std::move(linha));
    };
    try {
        for (const QVariantList& r : espera)
            converter([&](const Mapa& m) { return TnClientDataSet::ArmazenarCarregado(*m.campo, r[m.coluna]); },
                      [&](int i) { return r[i]; });
        while (cursor.Next())
            converter([&](const Mapa& m) { return CelulaDoCursor(cursor, m.coluna, *m.campo); },
                      [&](int i) { return cursor.Value(i); });
    } catch (...) {
        ds.TerminarCarga();
        throw;
    }
    ds.TerminarCarga();
}

} // namespace Nutildata

// -------------------------------------------------------------------- reading

TnDMConexao& TnDataSetProvider::Conexao() const
{
    return m_sql ? m_sql->Conexao() : ConexaoHost();
}

std::function<bool(const std::vector<QVariant>&)> TnDataSetProvider::SemRepetidos(TnClientDataSet& ds,
                                                                                 QSet<QString>& existentes) const
{
    // rows fetched again are not duplicated
    std::vector<int> colunasChave;
    for (const QString& c : CamposChave(ds))
        if (const TField* f = ds.FindField(c); f && f->Coluna() >= 0)
            colunasChave.push_back(f->Coluna());
    if (colunasChave.empty() || !ds.Active())
        return {};
    for (int i = 0; i < ds.RecordCount(); ++i)
        ds.NaLinha(i, [&] {
            std::vector<QVariant> linha(size_t(ds.FieldCount()));
            for (int c : colunasChave)
                for (int k = 0; k < ds.FieldCount(); ++k)
                    if (ds.Fields(k)->Coluna() == c)
                        linha[size_t(c)] = TnClientDataSet::ArmazenarCarregado(*ds.Fields(k), ds.Fields(k)->Value());
            existentes.insert(ChaveTexto(linha, colunasChave));
        });
    return [&existentes, colunasChave](const std::vector<QVariant>& linha) {
        const QString k = ChaveTexto(linha, colunasChave);
        if (existentes.contains(k))
            return false;
        existentes.insert(k);
        return true;
    };
}

void TnDataSetProvider::Carregar(TnClientDataSet& ds, const QString& filtro, bool manterLinhas)
{
    if (m_gerador && !m_pagina.pedida) {
        // opened or refreshed: the first page again
        m_pagina = Pagina{};
        m_pagina.ativa = true;
        m_pagina.pedida = true;
    }
    if (!m_sql && !m_gerador)
        throw Exception(QStringLiteral("Provedor %1 sem conjunto de dados SQL.").arg(Name));
    if (m_pagina.pedida) {
        m_pagina.pedida = false;
        CarregarPagina(ds);
        return;
    }
    const bool abertura = !manterLinhas && filtro.trimmed().isEmpty();
    if (abertura && TamanhoPagina > 0 && ModoFetch == 0 && PacketRecords != 0
        && TnSQLDataSet::Paginavel(m_sql->CommandText())) {
        // opened (or refreshed) on the first page; a sort or filter of the pages stays
        const Pagina antes = m_pagina;
        m_pagina = Pagina{};
        m_pagina.ativa = true;
        m_contagemBase = -1;
        m_pagina.filtroExtra = antes.filtroExtra;
        m_pagina.valoresExtra = antes.valoresExtra;
        m_pagina.campoOrdem = antes.campoOrdem;
        m_pagina.descOrdem = antes.descOrdem;
        CarregarPagina(ds);
        return;
    }
    if (!manterLinhas)
        m_pagina = Pagina{};
    const bool semLinhas = abertura && (ModoFetch != 0 || PacketRecords == 0);
    auto cursor = m_sql->Abrir(filtro, semLinhas);
    QSet<QString> existentes;
    std::function<bool(const std::vector<QVariant>&)> aceitar;
    if (manterLinhas && ds.Active())
        aceitar = SemRepetidos(ds, existentes);
    Nutildata::LerCursor(ds, *cursor, manterLinhas, aceitar, m_sql);
}

// -------------------------------------------------------------------- pages

void TnDataSetProvider::ResolverOrdem(TnClientDataSet& ds)
{
    QStringList colunas;
    const auto descricao = m_sql->Abrir(QString(), true);
    for (const ColunaInfo& c : descricao->Colunas())
        colunas << c.nome;
    QStringList campos = m_pagina.campoOrdem, desc = m_pagina.descOrdem;
    if (campos.isEmpty())
        campos = TnSQLDataSet::CamposOrderBy(m_sql->CommandText(), colunas, &desc);
    // the key makes the order total: no row is skipped nor read twice at a page's edge
    const QStringList chave = CamposChave(ds);
    for (const QString& k : chave) {
        auto it = std::find_if(colunas.begin(), colunas.end(), [&](const QString& c) { return c.compare(k, Qt::CaseInsensitive) == 0; });
        if (it == colunas.end()) {
            campos.clear();
            break;
        }
        if (!campos.contains(*it, Qt::CaseInsensitive))
            campos << *it;
    }
    if (chave.isEmpty())
        campos.clear();
    for (const QString& c : campos)
        Nutildb::ValidarIdentificador(c);
    m_pagina.campos = campos;
    m_pagina.desc = desc;
}

QString TnDataSetProvider::CondicaoSelecao() const
{
    QStringList partes;
    for (const QString& f : {m_pagina.filtro, m_pagina.filtroExtra})
        if (!f.trimmed().isEmpty())
            partes << QLatin1Char('(') + f + QLatin1Char(')');
    return partes.join(QStringLiteral(" and "));
}

QString TnDataSetProvider::CondicaoPagina(QVariantMap& params, bool emPassos) const
{
    params.insert(m_pagina.valoresExtra);
    QStringList partes;
    if (const QString s = CondicaoSelecao(); !s.isEmpty()) {
        // SQLite would read a wide selection by an index of its condition and sort all of it
        // for one page; hidden from the planner, the rows are read in the page's order instead.
        // A filter box never takes an index there: the width without it decides.
        const qint64 largura = m_pagina.filtroExtra.trimmed().isEmpty() ? m_contagem : m_contagemBase;
        if (Conexao().EhSQLite() && largura > qint64(kPaginasOrdenadas) * TamanhoPagina)
            partes << QStringLiteral("(case when %1 then 1 end) = 1").arg(s);
        else
            partes << s;
    }
    if (m_pagina.ultimos.isEmpty())
        return partes.join(QStringLiteral(" and "));
    // rows after the last one read: equal on the first i order columns and after it on the next.
    // Nulls sort first on SQLite and last on PostgreSQL, as each engine orders them.
    const bool nulosNoFim = Conexao().EhPostgreSQL();
    const QStringList chave = m_dsChave;
    const auto podeNulo = [&](const QString& c) {
        return !chave.contains(c, Qt::CaseInsensitive) && !m_naoNulos.contains(c.toUpper());
    };
    // one direction and no nulls: the rows after the last one as steps, each equal on the first k
    // order columns and after it on the next (the longest first): each step an index range on both
    // engines, read until the page is full. The steps come apart by kPassos.
    bool linha = emPassos;
    for (int i = 0; i < m_pagina.campos.size(); ++i) {
        const QVariant& v = m_pagina.ultimos[i];
        linha = linha && v.isValid() && !v.isNull() && !podeNulo(m_pagina.campos[i])
                && m_pagina.desc.contains(m_pagina.campos[i], Qt::CaseInsensitive)
                       == m_pagina.desc.contains(m_pagina.campos[0], Qt::CaseInsensitive);
    }
    if (linha) {
        const QString depois = m_pagina.desc.contains(m_pagina.campos[0], Qt::CaseInsensitive) ? QStringLiteral("<")
                                                                                              : QStringLiteral(">");
        for (int i = 0; i < m_pagina.campos.size(); ++i)
            params.insert(QStringLiteral("vorn_p%1").arg(i), m_pagina.ultimos[i]);
        QStringList passos;
        for (int k = int(m_pagina.campos.size()) - 1; k >= 0; --k) {
            QStringList p = partes;
            for (int i = 0; i < k; ++i)
                p << QStringLiteral("%1 = :vorn_p%2").arg(m_pagina.campos[i]).arg(i);
            p << QStringLiteral("%1 %2 :vorn_p%3").arg(m_pagina.campos[k], depois).arg(k);
            passos << p.join(QStringLiteral(" and "));
        }
        return passos.join(kPassos);
    }
    QStringList ou;
    QStringList iguais;
    QString limite;
    for (int i = 0; i < m_pagina.campos.size(); ++i) {
        const QString& c = m_pagina.campos[i];
        const QVariant& v = m_pagina.ultimos[i];
        const bool desc = m_pagina.desc.contains(c, Qt::CaseInsensitive);
        const bool nulos = podeNulo(c);
        const bool nulosDepois = nulos && (nulosNoFim != desc);
        const QString p = QStringLiteral("vorn_p%1").arg(i);
        QString depois;
        if (!v.isValid() || v.isNull()) {
            depois = nulosDepois ? QString() : QStringLiteral("%1 is not null").arg(c);
        } else {
            params.insert(p, v);
            depois = QStringLiteral("%1 %2 :%3").arg(c, desc ? QStringLiteral("<") : QStringLiteral(">"), p);
            if (nulosDepois)
                depois = QStringLiteral("(%1 or %2 is null)").arg(depois, c);
            else if (i == 0)
                limite = QStringLiteral("%1 %2 :%3").arg(c, desc ? QStringLiteral("<=") : QStringLiteral(">="), p);
        }
        if (!depois.isEmpty())
            ou << QLatin1Char('(') + (iguais.isEmpty() ? depois : iguais.join(QStringLiteral(" and ")) + QStringLiteral(" and ") + depois)
                      + QLatin1Char(')');
        iguais << ((!v.isValid() || v.isNull()) ? QStringLiteral("%1 is null").arg(c) : QStringLiteral("%1 = :%2").arg(c, p));
    }
    if (ou.isEmpty())
        partes << QStringLiteral("1 = 0");
    else
        partes << QLatin1Char('(') + ou.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (!limite.isEmpty())
        partes << limite;   // lets the engine start the index range at the last row
    return partes.join(QStringLiteral(" and "));
}

void TnDataSetProvider::CarregarPagina(TnClientDataSet& ds)
{
    if (m_gerador) {
        const bool inicio = !m_pagina.gerada;
        if (inicio) {
            m_contagem = -1;
            m_somas.clear();
        }
        ds.IniciarCarga(inicio || m_pagina.substituir);
        bool mais = false;
        try {
            mais = m_gerador->GerarPagina(ds, TamanhoPagina, inicio);
        } catch (...) {
            ds.TerminarCarga();
            throw;
        }
        ds.TerminarCarga();
        m_pagina.gerada = true;
        m_pagina.fim = !mais;
        return;
    }
    const bool primeira = m_pagina.ultimos.isEmpty();
    const bool manter = !primeira && !m_pagina.substituir;
    if (primeira) {
        m_contagem = -1;
        m_somas.clear();
    }
    if (m_pagina.campos.isEmpty())
        ResolverOrdem(ds);
    if (m_pagina.campos.isEmpty()) {
        // no key to order by: the whole selection at once
        m_pagina.ativa = false;
        auto cursor = m_sql->AbrirSobre(QStringLiteral("*"), CondicaoSelecao(), m_pagina.valoresExtra);
        Nutildata::LerCursor(ds, *cursor, false, {}, m_sql);
        return;
    }
    // how wide the selection is decides how a page is read; with a filter box the cheap count
    // without it, so the rows come before the full count
    if (Conexao().EhSQLite() && m_contagem < 0 && !CondicaoSelecao().isEmpty()) {
        if (m_pagina.filtroExtra.trimmed().isEmpty())
            ContarRegistros(ds);
        else
            ContarBase();
    }
    m_dsChave = CamposChave(ds);
    m_naoNulos.clear();
    for (const QString& c : m_pagina.campos)
        if (const TField* f = ds.FindField(c); f && f->Required)
            m_naoNulos.insert(c.toUpper());
    QStringList ordem;
    for (const QString& c : m_pagina.campos)
        ordem << (m_pagina.desc.contains(c, Qt::CaseInsensitive) ? c + QStringLiteral(" desc") : c);
    // a page in the user's order is read by its keys first where an index gives them alone (else
    // each of its rows would be read from the table apart: 5 s for an order by account over
    // 1,000,000 entries on SQLite, against 2 s sorting the rows as read); its keys by one
    // statement: no index leads with that order, each step would read the whole selection again
    if (m_pagina.campoOrdem.isEmpty())
        m_pagina.porChaves = 0;
    if (m_pagina.porChaves < 0) {
        QVariantMap p;
        m_pagina.porChaves = m_sql->AgregadoSoDeIndices(m_pagina.campos.join(QStringLiteral(", ")), CondicaoPagina(p, false), p,
                                                        ordem.join(QStringLiteral(", ")), TamanhoPagina);
    }
    const bool porChaves = m_pagina.porChaves == 1;
    QVariantMap params;
    const QString condicao = CondicaoPagina(params, !porChaves);
    QSet<QString> existentes;
    std::function<bool(const std::vector<QVariant>&)> repetido;
    if (manter)
        repetido = SemRepetidos(ds, existentes);
    if (porChaves) {
        LerPaginaPorChaves(ds, condicao, params, ordem.join(QStringLiteral(", ")), manter, repetido);
        return;
    }
    std::vector<int> colunas;
    std::vector<QVariant> ultima;
    int lidas = 0;
    bool primeiroPasso = true;
    for (const QString& passo : condicao.split(kPassos)) {
        if (!primeiroPasso && lidas >= TamanhoPagina)
            break;
        auto cursor = m_sql->AbrirSobre(QStringLiteral("*"), passo, params, ordem.join(QStringLiteral(", ")),
                                        TamanhoPagina - lidas);
        Nutildata::LerCursor(
            ds, *cursor, manter || !primeiroPasso,
            [&](const std::vector<QVariant>& linha) {
                if (colunas.empty())
                    for (const QString& c : m_pagina.campos)
                        colunas.push_back(ds.FieldByName(c)->Coluna());
                ++lidas;
                ultima.resize(colunas.size());
                for (size_t i = 0; i < colunas.size(); ++i)
                    ultima[i] = linha[size_t(colunas[i])];
                return !repetido || repetido(linha);
            },
            m_sql);
        primeiroPasso = false;
    }
    m_pagina.fim = lidas < TamanhoPagina;
    if (lidas > 0) {
        m_pagina.ultimos.clear();
        for (int i = 0; i < m_pagina.campos.size(); ++i)
            m_pagina.ultimos << ds.ValorDaCelula(*ds.FieldByName(m_pagina.campos[i]), ultima[size_t(i)]);
    }
}

// A page in an order the user chose, which no index of the selection's rows may lead: the order
// and key columns of its rows sorted first, narrow rows an index holding them gives alone (over a
// period's condition the engine sees in the aggregates' form), then only those rows by their key.
// Sorting every full row of the selection for each page took 2 s over 1,000,000 entries on SQLite.
void TnDataSetProvider::LerPaginaPorChaves(TnClientDataSet& ds, const QString& condicao, const QVariantMap& params,
                                           const QString& ordem, bool manter,
                                           const std::function<bool(const std::vector<QVariant>&)>& repetido)
{
    std::vector<const TField*> campos;
    for (const QString& c : m_pagina.campos)
        campos.push_back(ds.FindField(c));
    QStringList nomesChave;
    std::vector<int> posicaoChave;
    for (const QString& k : m_dsChave)
        for (int i = 0; i < m_pagina.campos.size(); ++i)
            if (m_pagina.campos[i].compare(k, Qt::CaseInsensitive) == 0) {
                nomesChave << m_pagina.campos[i];
                posicaoChave.push_back(i);
                break;
            }
    std::vector<std::vector<QVariant>> chaves;
    std::vector<QVariant> ultima(campos.size());
    auto c = m_sql->AbrirAgregado(m_pagina.campos.join(QStringLiteral(", ")), condicao, params, ordem, TamanhoPagina);
    while (c->Next()) {
        for (size_t i = 0; i < campos.size(); ++i)
            ultima[i] = campos[i] ? ds.ValorDaCelula(*campos[i], CelulaDoCursor(*c, int(i), *campos[i])) : c->Value(int(i));
        std::vector<QVariant>& k = chaves.emplace_back();
        for (int p : posicaoChave)
            k.push_back(ultima[size_t(p)]);
    }
    QVariantMap valores;
    const QString porChave = chaves.empty() ? QStringLiteral("1 = 0") : CondicaoDasChaves(nomesChave, chaves, valores);
    auto cursor = m_sql->AbrirSobre(QStringLiteral("*"), porChave, valores, ordem);
    Nutildata::LerCursor(ds, *cursor, manter, repetido, m_sql);
    m_pagina.fim = int(chaves.size()) < TamanhoPagina;
    if (!chaves.empty())
        m_pagina.ultimos = QVariantList(ultima.begin(), ultima.end());
}

void TnDataSetProvider::AbrirPaginas(TnClientDataSet& ds, const QString& filtro)
{
    if (!m_sql && !m_gerador)
        throw Exception(QStringLiteral("Provedor %1 sem conjunto de dados SQL.").arg(Name));
    if (TamanhoPagina <= 0 || (!m_gerador && !TnSQLDataSet::Paginavel(m_sql->CommandText()))) {
        m_pagina = Pagina{};
        ds.FetchRegistros(filtro);
        return;
    }
    const Pagina antes = m_pagina;
    m_pagina = Pagina{};
    m_contagemBase = -1;
    m_pagina.ativa = true;
    m_pagina.filtro = filtro;
    m_pagina.campoOrdem = antes.campoOrdem;
    m_pagina.descOrdem = antes.descOrdem;
    m_pagina.pedida = true;
    ds.FetchRegistros(QString());
}

bool TnDataSetProvider::ProximaPagina(TnClientDataSet& ds)
{
    if (!TemMaisPaginas())
        return false;
    const int antes = ds.RecordCount();
    m_pagina.pedida = true;
    ds.FetchRegistros(QString());
    return ds.RecordCount() > antes || (m_pagina.substituir && ds.RecordCount() > 0);
}

void TnDataSetProvider::RecomecarPaginas(TnClientDataSet& ds)
{
    m_pagina.porChaves = -1;
    m_pagina.ultimos.clear();
    m_pagina.gerada = false;
    m_pagina.campos.clear();
    m_pagina.fim = false;
    m_pagina.ativa = true;
    m_pagina.pedida = true;
    ds.FetchRegistros(QString());
}

void TnDataSetProvider::OrdenarPaginas(TnClientDataSet& ds, const QString& campos, const QStringList& desc)
{
    m_pagina.campoOrdem = Nutildata::ListaCampos(campos);
    m_pagina.descOrdem = desc;
    RecomecarPaginas(ds);
}

void TnDataSetProvider::FiltrarPaginas(TnClientDataSet& ds, const QString& filtro, const QVariantMap& valores)
{
    m_pagina.filtroExtra = filtro;
    m_pagina.valoresExtra = valores;
    RecomecarPaginas(ds);
}

qint64 TnDataSetProvider::ContarRegistros(TnClientDataSet&)
{
    if (m_gerador) {
        if (m_contagem < 0 || !m_pagina.ativa)
            m_contagem = m_gerador->ContarLinhas();
        return m_contagem;
    }
    if (!m_sql)
        throw Exception(QStringLiteral("Provedor %1 sem conjunto de dados SQL.").arg(Name));
    if (m_contagem >= 0 && m_pagina.ativa)
        return m_contagem;
    auto c = AbrirAgregadoSelecao(QStringLiteral("count(*)"));
    m_contagem = c->Next() ? c->Value(0).toLongLong() : 0;
    return m_contagem;
}

std::unique_ptr<TnSQLCursor> TnDataSetProvider::AbrirAgregadoSelecao(const QString& colunas)
{
    const QString condicao = CondicaoSelecao();
    if (!Conexao().EhSQLite() || m_pagina.filtroExtra.trimmed().isEmpty())
        return m_sql->AbrirAgregado(colunas, condicao, m_pagina.valoresExtra);
    // a filter box reads columns the period's index does not hold: over a wide selection one pass
    // over the table (the pages' form, the period hidden) beats reading the row of each entry of
    // the index's range (0.6 s against 5.5 s over 2,000,000 entries)
    if (ContarBase() > qint64(kPaginasOrdenadas) * std::max(1, TamanhoPagina))
        return m_sql->AbrirSobre(colunas, condicao, m_pagina.valoresExtra);
    return m_sql->AbrirAgregado(colunas, condicao, m_pagina.valoresExtra);
}

qint64 TnDataSetProvider::ContarBase()
{
    if (m_contagemBase < 0) {
        const QString base = m_pagina.filtro.trimmed().isEmpty() ? QString() : QLatin1Char('(') + m_pagina.filtro + QLatin1Char(')');
        auto c = m_sql->AbrirAgregado(QStringLiteral("count(*)"), base);
        m_contagemBase = c->Next() ? c->Value(0).toLongLong() : 0;
    }
    return m_contagemBase;
}

Decimal TnDataSetProvider::SomarCampo(TnClientDataSet& ds, const QString& campo)
{
    if (!m_sql && !m_gerador)
        throw Exception(QStringLiteral("Provedor %1 sem conjunto de dados SQL.").arg(Name));
    const TField* f = ds.FieldByName(campo);
    if (auto it = m_somas.find(f->FieldName().toUpper()); it != m_somas.end() && m_pagina.ativa)
        return *it;
    const Decimal soma = m_gerador ? m_gerador->SomarCampo(f->FieldName()) : SomarNoBanco(*f);
    m_somas.insert(f->FieldName().toUpper(), soma);
    return soma;
}

Decimal TnDataSetProvider::SomarNoBanco(const TField& campo)
{
    const TField* f = &campo;
    Nutildb::ValidarIdentificador(f->FieldName());
    // SQLite keeps amounts as REAL: summed as whole units of the field's scale, exact
    const int escala = std::clamp(f->Size(), 0, 8);
    const bool inteiros = Conexao().EhSQLite() && f->DataType() == ftFMTBcd;
    qint64 fator = 1;
    for (int i = 0; i < escala; ++i)
        fator *= 10;
    const QString expr = inteiros ? QStringLiteral("sum(cast(round(%1 * %2) as integer))").arg(f->FieldName()).arg(fator)
                                  : QStringLiteral("sum(%1)").arg(f->FieldName());
    auto c = AbrirAgregadoSelecao(expr);
    if (!c->Next() || c->Value(0).isNull())
        return Decimal();
    if (inteiros)
        return Decimal::Div(Decimal(qint64(c->Value(0).toLongLong())), Decimal(fator));
    Decimal d;
    if (c->ValorDecimal(0, d))
        return d;
    return Decimal::FromVariant(c->Value(0));
}

void TnDataSetProvider::PercorrerPaginas(TnClientDataSet& ds, const QString& filtro,
                                         const std::function<void()>& porPagina)
{
    AbrirPaginas(ds, filtro);
    const auto fim = qScopeGuard([&] { m_pagina.substituir = false; });
    m_pagina.substituir = true;
    porPagina();
    while (TemMaisPaginas()) {
        ProximaPagina(ds);
        if (ds.RecordCount() > 0)
            porPagina();
    }
}

void TnDataSetProvider::RefreshRecord(TnClientDataSet& ds)
{
    const QStringList chave = CamposChave(ds);
    if (chave.isEmpty())
        throw Exception(QStringLiteral("Chave primária não definida em %1 para reler o registro.").arg(ds.Name));
    QStringList condicoes;
    QVariantMap params;
    for (int i = 0; i < chave.size(); ++i) {
        Nutildb::ValidarIdentificador(chave[i]);
        const QVariant v = ds.FieldByName(chave[i])->Value();
        if (!v.isValid()) {
            condicoes << QStringLiteral("%1 is null").arg(chave[i]);
        } else {
            condicoes << QStringLiteral("%1 = :vorn_k%2").arg(chave[i]).arg(i);
            params.insert(QStringLiteral("vorn_k%1").arg(i), v);
        }
    }
    auto cursor = m_sql->Abrir(condicoes.join(QStringLiteral(" and ")), false, params);
    TnClientDataSetMem lido;
    lido.CopyStructure(ds);
    lido.CreateDataSet();
    Nutildata::LerCursor(lido, *cursor, false, {}, m_sql);
    if (lido.RecordCount() == 0)
        throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."),
                             TipoErroBanco::NaoEncontrado, Tabela(ds));
    lido.First();
    ds.SubstituirLinhaAtual(std::vector<QVariant>(lido.RegistroAtual()->v));
}

// -------------------------------------------------------------------- applying

void TnDataSetProvider::DoReconcileError(TnClientDataSet*, const EDatabaseError& e, TUpdateKind,
                                         TReconcileAction&)
{
    throw e;
}

QString TnDataSetProvider::Tabela(TnClientDataSet& ds)
{
    QString t = TableName;
    if (OnGetTableName)
        OnGetTableName(this, t);
    if (t.isEmpty() && m_sql)
        t = m_sql->TabelaDoSelect();
    if (t.isEmpty())
        throw Exception(QStringLiteral("Não foi possível determinar a tabela para gravar %1.").arg(ds.Name));
    Nutildb::ValidarIdentificador(t);
    return t;
}

QStringList TnDataSetProvider::CamposChave(TnClientDataSet& ds) const
{
    if (!ChavePrimaria.trimmed().isEmpty())
        return Nutildata::ListaCampos(ChavePrimaria);
    QStringList r;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i)->ProviderFlags & pfInKey)
            r << ds.Fields(i)->FieldName();
    return r;
}

bool TnDataSetProvider::GravaColuna(TnClientDataSet& ds, const TField& f)
{
    if (f.FieldKind() != fkData || !(f.ProviderFlags & pfInUpdate))
        return false;
    QString tabela;
    try {
        tabela = Tabela(ds);
    } catch (const Exception&) {
        return false;   // a provider that cannot tell its table writes nothing
    }
    return ColunasDaTabela(tabela).contains(f.FieldName().toUpper());
}

const QSet<QString>& TnDataSetProvider::ColunasDaTabela(const QString& tabela)
{
    auto it = m_colunas.find(tabela.toUpper());
    if (it != m_colunas.end())
        return *it;
    return *m_colunas.insert(tabela.toUpper(), Nutildata::ColunasDaTabela(Conexao(), tabela));
}

void TnDataSetProvider::SetNewValue(const QString& campo, const QVariant& valor)
{
    if (!m_dsAtual || !m_regAtual)
        throw Exception(QStringLiteral("SetNewValue só vale durante a gravação de um registro."));
    const TField* f = m_dsAtual->FieldByName(campo);
    if (f->Coluna() < 0)
        throw Exception(QStringLiteral("O campo %1 não é gravado.").arg(campo));
    m_regAtual->v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor);
}

void TnDataSetProvider::AplicarRegistro(TnClientDataSet& ds, nhdata::Registro* r, TUpdateKind kind,
                                        const QString& tabela, const QStringList& chave)
{
    const QSet<QString>& colunas = ColunasDaTabela(tabela);
    TnDMConexao& con = Conexao();
    QVariantMap params;
    auto gravavel = [&](const TField* f) {
        return f->Coluna() >= 0 && (f->ProviderFlags & pfInUpdate) && colunas.contains(f->FieldName().toUpper());
    };
    if (kind == ukInsert) {
        // one text per set of filled columns, prepared once by the connection
        PrepararGravaveis(ds, colunas);
        const QByteArray preenchidos = Preenchidos(r);
        QVariantList valores;
        valores.reserve(qsizetype(m_gravaveis.size()));
        for (size_t i = 0; i < m_gravaveis.size(); ++i)
            if (preenchidos[qsizetype(i)] == '1')
                valores << ds.ValorDaCelula(*m_gravaveis[i], r->v[size_t(m_gravaveis[i]->Coluna())]);
        if (valores.isEmpty())
            throw Exception(QStringLiteral("Nenhum campo para inserir em %1.").arg(tabela));
        QString& sql = m_inserts[preenchidos];
        if (sql.isEmpty()) {
            QStringList nomes, marcas;
            for (size_t i = 0; i < m_gravaveis.size(); ++i)
                if (preenchidos[qsizetype(i)] == '1') {
                    nomes << m_gravaveis[i]->FieldName();
                    marcas << QStringLiteral(":vorn_n%1").arg(i);
                }
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        }
        con.ExecuteDirect(sql, valores);
        return;
    }
    if (chave.isEmpty())
        throw Exception(QStringLiteral("Chave primária não definida para gravar %1.").arg(tabela));
    const std::vector<QVariant>& antigos = r->orig ? *r->orig : r->v;
    QStringList onde;
    QSet<QString> noWhere;
    auto condicao = [&](const TField* f) {
        if (noWhere.contains(f->FieldName().toUpper()))
            return;
        noWhere.insert(f->FieldName().toUpper());
        Nutildb::ValidarIdentificador(f->FieldName());
        const QVariant& v = antigos[size_t(f->Coluna())];
        if (!v.isValid()) {
            onde << QStringLiteral("%1 is null").arg(f->FieldName());
        } else {
            const QString p = QStringLiteral("vorn_o%1").arg(f->Index());
            onde << QStringLiteral("%1 = :%2").arg(f->FieldName(), p);
            params.insert(p, ds.ValorDaCelula(*f, v));
        }
    };
    for (const QString& c : chave) {
        const TField* f = ds.FieldByName(c);
        if (f->Coluna() < 0)
            throw Exception(QStringLiteral("O campo-chave %1 não é um campo de dados.").arg(c));
        condicao(f);
    }
    if (kind == ukModify) {
        QStringList sets;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField* f = ds.Fields(i);
            if (!gravavel(f))
                continue;
            const size_t col = size_t(f->Coluna());
            if (nhdata::CompararCelulas(antigos[col], r->v[col], f->DataType(), false) == 0
                && antigos[col].isValid() == r->v[col].isValid())
                continue;
            Nutildb::ValidarIdentificador(f->FieldName());
            const QString p = QStringLiteral("vorn_n%1").arg(i);
            sets << QStringLiteral("%1 = :%2").arg(f->FieldName(), p);
            params.insert(p, ds.ValorDaCelula(*f, r->v[col]));
            if (UpdateMode == upWhereChanged && f->DataType() != ftBlob && f->DataType() != ftMemo)
                condicao(f);
        }
        if (sets.isEmpty())
            return;
        if (UpdateMode == upWhereAll)
            for (int i = 0; i < ds.FieldCount(); ++i) {
                const TField* f = ds.Fields(i);
                if (f->Coluna() >= 0 && (f->ProviderFlags & pfInWhere) && colunas.contains(f->FieldName().toUpper())
                    && f->DataType() != ftBlob && f->DataType() != ftMemo)
                    condicao(f);
            }
        Nutildb::ExecutarNaLinha(con,
                                 QStringLiteral("update %1 set %2 where %3")
                                     .arg(tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" and "))),
                                 params, tabela);
        return;
    }
    Nutildb::ExecutarNaLinha(con, QStringLiteral("delete from %1 where %2").arg(tabela, onde.join(QStringLiteral(" and "))),
                             params, tabela);
}

void TnDataSetProvider::PrepararGravaveis(TnClientDataSet& ds, const QSet<QString>& colunas)
{
    if (!m_gravaveis.empty() && m_gravaveisDe == &ds)
        return;
    m_gravaveis.clear();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Fields(i);
        if (f->Coluna() >= 0 && (f->ProviderFlags & pfInUpdate) && colunas.contains(f->FieldName().toUpper())) {
            Nutildb::ValidarIdentificador(f->FieldName());
            m_gravaveis.push_back(f);
        }
    }
    m_gravaveisDe = &ds;
    m_inserts.clear();
}

QByteArray TnDataSetProvider::Preenchidos(const nhdata::Registro* r) const
{
    QByteArray preenchidos(qsizetype(m_gravaveis.size()), '0');
    for (size_t i = 0; i < m_gravaveis.size(); ++i)
        if (r->v[size_t(m_gravaveis[i]->Coluna())].isValid())
            preenchidos[qsizetype(i)] = '1';
    return preenchidos;
}

// The new rows from delta[inicio] with the same filled columns as it (`grupo` of them), written
// in one statement; answers how many were written (0: none, each then written on its own).
size_t TnDataSetProvider::InserirGrupo(TnClientDataSet& ds, const std::vector<nhdata::Registro*>& delta, size_t inicio,
                                       const QString& tabela, size_t& grupo)
{
    grupo = 1;
    constexpr size_t kPorGrupo = 50;
    PrepararGravaveis(ds, ColunasDaTabela(tabela));
    const QByteArray preenchidos = Preenchidos(delta[inicio]);
    if (!preenchidos.contains('1'))
        return 0;
    size_t fim = inicio + 1;
    while (fim < delta.size() && fim - inicio < kPorGrupo && delta[fim]->status == usInserted
           && Preenchidos(delta[fim]) == preenchidos)
        ++fim;
    const size_t n = fim - inicio;
    grupo = n;
    if (n < 2)
        return 0;
    std::vector<const TField*> campos;
    for (size_t i = 0; i < m_gravaveis.size(); ++i)
        if (preenchidos[qsizetype(i)] == '1')
            campos.push_back(m_gravaveis[i]);
    // one text per set of filled columns and group size ('#' keeps it apart from the single rows)
    QString& sql = m_inserts[preenchidos + '#' + QByteArray::number(qulonglong(n))];
    if (sql.isEmpty()) {
        QStringList nomes;
        for (const TField* f : campos)
            nomes << f->FieldName();
        const QString linha = u'(' + QStringList(nomes.size(), QStringLiteral("?")).join(u',') + u')';
        sql = QStringLiteral("insert into %1 (%2) values %3")
                  .arg(tabela, nomes.join(QStringLiteral(", ")), QStringList(qsizetype(n), linha).join(u','));
    }
    TnDMConexao& con = Conexao();
    // under a savepoint of its own: a refused statement leaves the transaction going
    const bool savepoints = con.SavepointPorComando();
    const auto restaurar = qScopeGuard([&] { con.SetSavepointPorComando(savepoints); });
    con.SetSavepointPorComando(true);
    try {
        // prepared on the engine once, as the bulk writer's statements
        con.ComandoDireto(sql, [&](auto& cmd) {
            int p = 0;
            for (size_t l = 0; l < n; ++l) {
                const nhdata::Registro* r = delta[inicio + l];
                for (const TField* f : campos)
                    cmd.Ligar(p++, ds.ValorDaCelula(*f, r->v[size_t(f->Coluna())]));
            }
            return cmd.Executar();
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        if (!con.InTransaction(1) || con.SavepointDesfeito())
            throw;
        return 0;
    }
    return n;
}

int TnDataSetProvider::ApplyUpdates(TnClientDataSet& ds, int maxErrors)
{
    m_ultimoErro.clear();
    m_contagem = -1;
    m_somas.clear();
    m_erros = 0;
    if (BeforeApplyUpdates)
        BeforeApplyUpdates(this);
    const std::vector<nhdata::Registro*> delta = ds.Delta();
    if (delta.empty()) {
        if (AfterApplyUpdates)
            AfterApplyUpdates(this);
        return 0;
    }
    const QString tabela = Tabela(ds);
    const QStringList chave = CamposChave(ds);
    m_gravaveis.clear();
    m_inserts.clear();
    struct Falha
    {
        nhdata::Registro* r;
        TUpdateKind kind;
        EDatabaseError erro;
    };
    std::vector<Falha> falhas;
    std::vector<nhdata::Registro*> aplicados;
    bool abortar = false;
    TnDMConexao& con = Conexao();
    struct Limpa
    {
        TnDataSetProvider* p;
        ~Limpa()
        {
            p->m_dsAtual = nullptr;
            p->m_regAtual = nullptr;
        }
    } limpa{this};
    con.StartTransaction(1);
    try {
        // rows of a statement refused as a whole: each written on its own
        size_t sozinhosAte = 0;
        for (size_t i = 0; i < delta.size(); ++i) {
            nhdata::Registro* r = delta[i];
            if (InsercoesEmGrupo && r->status == usInserted && i >= sozinhosAte) {
                size_t grupo = 0;
                if (const size_t n = InserirGrupo(ds, delta, i, tabela, grupo); n > 0) {
                    aplicados.insert(aplicados.end(), delta.begin() + qsizetype(i), delta.begin() + qsizetype(i + n));
                    i += n - 1;
                    continue;
                }
                sozinhosAte = i + grupo;
            }
            const TUpdateKind kind = r->status == usInserted ? ukInsert : (r->status == usDeleted ? ukDelete : ukModify);
            m_dsAtual = &ds;
            m_regAtual = r;
            for (int tentativa = 1;; ++tentativa) {
                std::optional<EDatabaseError> erro;
                try {
                    bool applied = false;
                    if (BeforeUpdateRecord)
                        ds.NoRegistro(r, [&] { BeforeUpdateRecord(this, &ds, kind, applied); });
                    if (!applied)
                        AplicarRegistro(ds, r, kind, tabela, chave);
                    if (AfterUpdateRecord)
                        ds.NoRegistro(r, [&] { AfterUpdateRecord(this, &ds, kind); });
                    aplicados.push_back(r);
                    break;
                } catch (const EAbort&) {
                    throw;
                } catch (const EDatabaseError& e) {
                    erro = e;
                } catch (const Exception& e) {
                    erro = EDatabaseError(e.Message());
                }
                // a rollback inside a hook ended the transaction and took the rows already
                // written: nothing of this apply stands, so it fails as a whole
                if (!con.InTransaction(1) || con.SavepointDesfeito())
                    throw *erro;
                TUpdateAction resposta = uaFail;
                if (OnUpdateError)
                    ds.NoRegistro(r, [&] { OnUpdateError(this, &ds, *erro, kind, resposta); });
                if (resposta == uaRetry && tentativa < 3)
                    continue;
                if (resposta == uaApplied) {
                    aplicados.push_back(r);
                } else if (resposta != uaSkip) {
                    ++m_erros;
                    m_ultimoErro = erro->Message();
                    falhas.push_back({r, kind, *erro});
                    if (resposta == uaAbort)
                        abortar = true;
                }
                break;
            }
            if (abortar || (maxErrors >= 0 && m_erros > maxErrors)) {
                abortar = true;
                break;
            }
        }
    } catch (...) {
        con.RollBack(1);
        throw;
    }
    if (abortar) {
        con.RollBack(1);
    } else {
        con.Commit(1);
        ds.MesclarAplicados(aplicados);
    }
    m_dsAtual = nullptr;
    m_regAtual = nullptr;
    bool mudou = false;
    for (Falha& f : falhas) {
        TReconcileAction acao = raSkip;
        if (OnReconcileError)
            ds.NoRegistro(f.r, [&] { OnReconcileError(&ds, f.erro, f.kind, acao); });
        if (acao == raAbort)
            break;
        if (acao == raCancel) {
            ds.ReverterRegistro(f.r);
            mudou = true;
        } else if (acao == raMerge) {
            ds.MesclarAplicados({f.r});
        }
    }
    if (mudou)
        ds.MesclarAplicados({});
    if (AfterApplyUpdates)
        AfterApplyUpdates(this);
    return m_erros;
}
