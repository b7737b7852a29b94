// Processing stage of the trial balance.
#include "core/queries/VornConsultaBalanceteMovimentoProcessarSaldo_U.h"

#include "core/queries/VornConsultaBalanceteMovimentoFactory_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoDataSetSaldo_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoMapDataSet_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"

#include "host/data/NutildbDataSet_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilJson_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QHash>
#include <QScopeGuard>

namespace {
// Builds the balance by laying the engine's monthly or whole-period results over one another.
// Executar creates a single result dataset, then for each run takes the engine's dataset from a
// new balance stage and has Mesclar fold its rows in. Mesclar loads cells straight into an empty
// result, and otherwise searches by key and edits or appends. Persons' classifications, branch
// nicknames and filter texts are kept in the stage between runs and dropped by Inicializar, so the
// parameters must be set before Executar.
const QString kIndiceBusca = QStringLiteral("CodigoConta;CodigoEstab;CodigoCentroCusto");

// The result's fixed columns, bound once per merge.
class TMapCdsBalancete : public TnFieldMap
{
public:
    TnCampoMapa Filtros{this, "Filtros"};
    TnCampoMapa CodigoEstab{this, "CodigoEstab"};
    TnCampoMapa Filial{this, "Filial"};
    TnCampoMapa RelacionarFilial{this, "RelacionarFilial"};
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa CodigoCentroCusto{this, "CodigoCentroCusto"};
    TnCampoMapa DescrCentroCusto{this, "DescrCentroCusto"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
};

// An engine column read from the current row's stored cells.
struct ColunaMotor
{
    // Null when the engine's result lacks the column; Numero and Valor then give zero and Texto an
    // empty text.
    const TField* campo = nullptr;
    size_t coluna = 0;
    bool armazenada = false;   // a data field (not calculated)
    bool inteira = false;   // a whole-number field: its cell holds the number
    bool decimal = false;

    explicit ColunaMotor(const TnCampoMapa& c)
    {
        if (!c.Ligado())
            return;
        campo = c.operator->();
        // A negative Coluna() means a field without a stored cell. Celula then returns null, and
        // the readers fall back to the field itself, which reads the dataset's current row;
        // `linha` must therefore be the cells of that same row.
        armazenada = campo->Coluna() >= 0;
        coluna = armazenada ? size_t(campo->Coluna()) : 0;
        const TFieldType t = campo->DataType();
        inteira = t == ftSmallint || t == ftInteger || t == ftLargeint;
        decimal = t == ftFMTBcd;
    }
    const QVariant* Celula(const std::vector<QVariant>& linha) const
    {
        return armazenada ? &linha[coluna] : nullptr;
    }
    // A whole number: an integer column as it stands, any other through its value as a float,
    // truncated.
    qint64 Numero(const std::vector<QVariant>& linha) const
    {
        const QVariant* c = Celula(linha);
        // A null cell counts as zero. A calculated column has no cell to test and goes on to
        // AsFloat below.
        if (!campo || (c && !c->isValid()))
            return 0;
        // Whole numbers do not pass through a double, which is exact only up to 2^53; a long
        // account code would otherwise lose digits.
        if (c && inteira)
            return c->toLongLong();
        // The cast drops the fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
        if (c && c->typeId() == QMetaType::Double)
            return qint64(*static_cast<const double*>(c->constData()));
        return qint64(campo->AsFloat());
    }
    Decimal Valor(const std::vector<QVariant>& linha) const
    {
        if (!campo)
            return Decimal();
        const QVariant* c = Celula(linha);
        // Only an ftFMTBcd cell is decoded directly; amounts of another type, or without a cell,
        // are converted by the field.
        return c && decimal ? TnClientDataSet::DecimalDaCelula(*campo, *c) : campo->AsDecimal();
    }
    QString Texto(const std::vector<QVariant>& linha) const
    {
        if (!campo)
            return QString();
        const QVariant* c = Celula(linha);
        if (c && c->typeId() == QMetaType::QString)
            return *static_cast<const QString*>(c->constData());
        return campo->AsString();
    }
};

// A whole number of an engine column read through its field (the filter's rarer tests).
int Inteiro(const TnCampoMapa& c)
{
    if (!c.Ligado() || c->IsNull())
        return 0;
    const TFieldType tipo = c->DataType();
    if (tipo == ftSmallint || tipo == ftInteger || tipo == ftLargeint)
        return int(c->AsLargeInt());
    return int(c->AsFloat());
}
} // namespace

std::shared_ptr<IGerarSaldoBalancete> TVornConsultaBalanceteMovimentoProcessarSaldo::New()
{
    return std::make_shared<TVornConsultaBalanceteMovimentoProcessarSaldo>();
}

void* TVornConsultaBalanceteMovimentoProcessarSaldo::QueryInterface(const QString& iid)
{
    return iid == QLatin1String(IGerarSaldoBalancete::IID) ? static_cast<IGerarSaldoBalancete*>(this) : nullptr;
}

std::shared_ptr<IGerarSaldoBalancete> TVornConsultaBalanceteMovimentoProcessarSaldo::Inicializar(const TnParametroConf& param)
{
    // Everything derived from earlier parameters goes with them: the persons' set and the
    // nicknames depend on the company, the filter texts also on the period and balance type. The
    // progress callback is kept, so it may be set before or after this call.
    FParam = param;
    FClassifPessoas.reset();
    FApelidos.reset();
    FFiltrosEstab.clear();
    // Needs the object to be owned by a shared pointer already, which New guarantees; on a stage
    // built on the stack this would throw.
    return shared_from_this();
}

std::shared_ptr<IGerarSaldoBalancete> TVornConsultaBalanceteMovimentoProcessarSaldo::AtualizaProgresso(TAtualizaProgresso progresso)
{
    FProgresso = std::move(progresso);
    return shared_from_this();
}

std::vector<std::pair<QDate, QDate>> TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(const QDate& inicial,
                                                                                         const QDate& final, bool porMes)
{
    std::vector<std::pair<QDate, QDate>> runs;
    // An invalid or reversed period gives no runs, and Executar then returns the result dataset
    // defined but without rows.
    if (!inicial.isValid() || !final.isValid() || inicial > final)
        return runs;
    for (QDate inicio = inicial; inicio <= final;) {
        QDate fim = final;
        // Ends the run at the month's last day or the period's end, whichever comes first. By
        // month, 15/01/2024 to 10/03/2024 gives 15/01 to 31/01, 01/02 to 29/02 and 01/03 to 10/03.
        if (porMes)
            fim = std::min(final, QDate(inicio.year(), inicio.month(), inicio.daysInMonth()));
        runs.emplace_back(inicio, fim);
        // Starting on the day after the last end leaves neither gap nor overlap, so no movement is
        // lost or counted twice.
        inicio = fim.addDays(1);
    }
    return runs;
}

TnMapaDataSet TVornConsultaBalanceteMovimentoProcessarSaldo::Executar()
{
    auto saida = std::make_shared<TnDicionarioDataSet>();
    std::shared_ptr<IConsultaBalanceteFactory> fabrica = TnConsultaBalanceteMovimentoFactory::New();
    std::shared_ptr<TnClientDataSet> resultado = fabrica->DataSetSaldo(FParam)->CriarDataSet();
    saida->Add(QString(), resultado);
    // The runs must go in date order: the first supplies the opening balances, and each later one
    // overwrites the closing balance.
    for (const auto& [inicio, fim] : Periodos(FParam.DataInicial, FParam.DataFinal, FParam.QuebrarMovPeriodo)) {
        // The stage owns the engine whose dataset the map only points to, so `saldo` has to stay
        // alive until Mesclar has read the rows.
        std::shared_ptr<ISaldoPlanoIndividual> saldo = fabrica->GerarSaldoPlanoIndividual(FParam);
        TnMapaDataSet mapa = saldo->Executar(inicio, fim);
        for (const auto& [chave, ds] : mapa->Itens()) {
            // The month is the six characters after the bar: for "12|012024" the bar is at 2 and
            // the text from 3 on is "012024".
            const int barra = chave.indexOf(QLatin1Char('|'));
            Mesclar(*ds, chave.mid(barra + 1, 6), *resultado);
        }
    }
    return saida;
}

const QSet<QString>& TVornConsultaBalanceteMovimentoProcessarSaldo::ClassifPessoas()
{
    // Read on first use only, so a balance that details customers and suppliers never asks for the
    // set.
    if (!FClassifPessoas)
        FClassifPessoas = queries::patrimonial::TVornConsultaBalancoPatrimonialFuncoes::ClassifPessoas(FParam.CodigoEmpresa.toInt());
    return *FClassifPessoas;
}

bool TVornConsultaBalanceteMovimentoProcessarSaldo::PassaFiltro(const TMapCdsSaldoPlano& m, const TLinhaSaldoPlano& l)
{
    // The closing balance is not tested: a row goes when its opening balance, debit and credit are
    // all zero.
    if (!FParam.ImprimirContaSemSaldo && l.saldoAnterior.IsZero() && l.debito.IsZero() && l.credito.IsZero())
        return false;
    // The classification is trimmed and put in upper case before the lookup, so the set's entries
    // match only in that form.
    if (!FParam.DetalharClienteFornecedor && m.ClassifConta.Ligado()
        && ClassifPessoas().contains(l.classif.trimmed().toUpper()))
        return false;
    // With a branch relation, synthetic rows stay only under branch 0. Analytic rows of branch 0
    // go under relation 1; under relation 3, when accounts without balance are not printed, they
    // stay only without cost centres and with SintFilial equal to 1. Other relations let them
    // through. For example, relation 3 without cost centres drops such a row with SintFilial 0 and
    // keeps it with 1.
    if (FParam.RelacionarEstab != 0) {
        const bool sintetica = l.sintetica;
        const int estab = l.estab;
        if (sintetica && estab != 0)
            return false;
        if (!sintetica && estab == 0) {
            if (FParam.RelacionarEstab == 1)
                return false;
            if (FParam.RelacionarEstab == 3 && !FParam.ImprimirContaSemSaldo
                && (FParam.GerarCentroCusto || Inteiro(m.SintFilial) != 1))
                return false;
        }
    }
    return true;
}

QString TVornConsultaBalanceteMovimentoProcessarSaldo::Filtros(int estab, qint64 conta)
{
    // The branch alone is enough as key because the other values come from FParam, which changes
    // only in Inicializar, where this cache is cleared.
    auto it = FFiltrosEstab.find(estab);
    if (it == FFiltrosEstab.end()) {
        // the account is the one value that changes from row to row
        const QString marca = QStringLiteral("\x01");
        const QString formato = QStringLiteral("dd/MM/yyyy");
        const QString json = TnUtilJson::GetJsonString({{QStringLiteral("pCodigoEmpresa"), FParam.CodigoEmpresa},
                                                        {QStringLiteral("pCodigoEstab"), estab ? QString::number(estab) : QString()},
                                                        {QStringLiteral("pContaCtb"), marca},
                                                        {QStringLiteral("pDataInicial"), FParam.DataInicial.toString(formato)},
                                                        {QStringLiteral("pDataFinal"), FParam.DataFinal.toString(formato)},
                                                        {QStringLiteral("pTipoSaldoCtb"), FParam.TipoSaldoCtb}});
        QString antes = json, depois;
        // JSON writes a control character as an escape of six characters, hence the jump of 6; the
        // other branch handles a writer that leaves the single character raw. The text is cut
        // around the marker, so account 1234 later lands between the same quotes.
        if (const int i = json.indexOf(QStringLiteral("\\u0001")); i >= 0) {
            antes = json.left(i);
            depois = json.mid(i + 6);
        } else if (const int j = json.indexOf(marca); j >= 0) {
            antes = json.left(j);
            depois = json.mid(j + 1);
        }
        it = FFiltrosEstab.insert(estab, {antes, depois});
    }
    // the code's digits written straight into the text
    char16_t digitos[Decimal::TamanhoTexto];
    // A view over the local buffer, valid only inside this call; the digits are copied into
    // `texto` before returning.
    const QStringView numero(digitos, Decimal(conta).EscreverTexto(digitos));
    const QString& antes = it->first;
    const QString& depois = it->second;
    // The text starts uninitialised, so the three copies below must fill exactly the summed
    // length.
    QString texto(antes.size() + numero.size() + depois.size(), Qt::Uninitialized);
    QChar* p = texto.data();
    std::copy_n(antes.constData(), antes.size(), p);
    std::copy_n(numero.data(), numero.size(), p + antes.size());
    std::copy_n(depois.constData(), depois.size(), p + antes.size() + numero.size());
    return texto;
}

void TVornConsultaBalanceteMovimentoProcessarSaldo::Mesclar(TnClientDataSet& saldo, const QString& mes,
                                                           TnClientDataSet& resultado)
{
    // an engine result holds each account, branch and cost centre once: into an empty result its
    // rows are loaded straight at the end, stored as the fields would store them, and the index
    // is built once when the merge ends
    const bool vazio = resultado.IsEmpty();
    // Decided once and kept for the whole merge, even after rows have been loaded. Loading works
    // without an index; merging into existing rows needs the search index for FindKey.
    resultado.SetIndexFieldNames(vazio ? QString() : kIndiceBusca);
    if (vazio)
        resultado.IniciarCarga(false);
    // Runs on every exit, exceptions included, so a failed query or a missing field does not leave
    // the result in loading mode or under the search index. The load is ended before the final
    // index is set.
    auto restaurar = qScopeGuard([&] {
        if (vazio)
            resultado.TerminarCarga();
        resultado.SetIndexFieldNames(TVornConsultaBalanceteMovimentoDataSetSaldo::kIndice);
        resultado.First();
        TnFieldMapper::MapFree<TMapCdsSaldoPlano>(saldo);
        TnFieldMapper::MapFree<TMapCdsBalancete>(resultado);
    });
    const TMapCdsSaldoPlano& m = TnFieldMapper::MapearFields<TMapCdsSaldoPlano>(saldo);
    const TMapCdsBalancete& r = TnFieldMapper::MapearFields<TMapCdsBalancete>(resultado);
    const int empresa = FParam.CodigoEmpresa.toInt();
    if (!FApelidos || FApelidos->GetCodigoEmpresa() != empresa)
        FApelidos.emplace(empresa);
    TnApelidoEstab& apelidos = *FApelidos;
    // cost centres' descriptions, for the rows of the managerial engine
    QHash<qint64, QString> centros;
    if (FParam.GerarCentroCusto) {
        Nutildb::TnResultadoSQL cc(Nutildb::ExecutarSQL(
            QStringLiteral("select CODIGOCENTROCUSTO, DESCRCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = :pEmpresa "
                           "order by CODIGOCENTROCUSTO"),
            {{QStringLiteral("pEmpresa"), empresa}}));
        for (cc->First(); !cc->Eof(); cc->Next())
            centros.insert(cc->Fields(0)->AsLargeInt(), cc->Fields(1)->AsString());
    }
    // the value columns this run writes, and every monthly column (zeroed on a new row)
    const bool porMes = FParam.QuebrarMovPeriodo;
    // With the period broken by month, the January 2024 run writes DEBITO012024, CREDITO012024 and
    // MOVIMENTO012024; otherwise the plain names are used.
    const QString sufixo = porMes ? mes : QString();
    TField* debito = resultado.FieldByName(QStringLiteral("DEBITO") + sufixo);
    TField* credito = resultado.FieldByName(QStringLiteral("CREDITO") + sufixo);
    TField* movimento = resultado.FieldByName(QStringLiteral("MOVIMENTO") + sufixo);
    // Holds the columns of all the period's months, not just this run's, so an account without
    // movement in some month shows zero there instead of null.
    std::vector<TField*> mensais;
    if (porMes)
        for (const QString& s : FParam.Meses())
            for (const char* c : {"DEBITO", "CREDITO", "MOVIMENTO"})
                mensais.push_back(resultado.FieldByName(QString::fromLatin1(c) + s));
    // Only the run that opens the period may write SaldoAnterior; the opening balance of a later
    // month already contains the earlier movement.
    const bool primeiroMes = !porMes || mes == VornConsultaBalancete::Mes(FParam.DataInicial);

    // a loaded row, or the current row through its fields
    std::vector<QVariant> linha;
    size_t colunas = 0;
    // The row vector must reach the highest stored column; a field whose Coluna() is -1 adds
    // nothing to the width.
    for (int i = 0; i < resultado.FieldCount(); ++i)
        colunas = std::max(colunas, size_t(resultado.Fields(i)->Coluna() + 1));
    // A loaded row bypasses SetValue, so the value has to be put into the field's stored form by
    // Armazenar first.
    const auto gravar = [&](const TnCampoMapa& campo, const QVariant& v) {
        TField* f = campo.operator->();
        if (vazio)
            linha[size_t(f->Coluna())] = f->Armazenar(v);
        else
            f->SetValue(v);
    };
    // a value the same on many rows, stored once
    struct Constante
    {
        // Both forms are kept: `valor` for SetValue on an existing dataset row, `celula` for a
        // loaded one.
        QVariant valor, celula;
    };
    const auto constante = [](const TnCampoMapa& campo, const QVariant& v) { return Constante{v, campo->Armazenar(v)}; };
    const auto gravarConstante = [&](const TnCampoMapa& campo, const Constante& c) {
        if (vazio)
            linha[size_t(campo->Coluna())] = c.celula;
        else
            campo->SetValue(c.valor);
    };
    const Constante relacionar = constante(r.RelacionarFilial, FParam.RelacionarEstab);
    const Constante sintetica = constante(r.TipoConta, QStringLiteral("S"));
    const Constante analitica = constante(r.TipoConta, QStringLiteral("A"));
    QHash<int, std::pair<Constante, Constante>> filiais;   // CodigoEstab and Filial of a branch
    // the engine's columns, read from its stored row
    const ColunaMotor cConta(m.ContaCtb), cEstab(m.CodigoEstab), cTipo(m.TipoConta), cClassif(m.ClassifConta),
        cDescr(m.DescrConta), cCentro(m.CodigoCentroCusto), cAnterior(m.SaldoAnterior), cDebito(m.Debito),
        cCredito(m.Credito), cMovimento(m.Movimento), cAtual(m.SaldoAtual);
    const std::vector<QVariant>* origem = nullptr;   // the engine row being merged
    // a text of the engine's row: its stored cell taken as the result's field stores it
    const auto gravarTexto = [&](const TnCampoMapa& campo, const ColunaMotor& c) {
        // Null when merging through fields or when the engine column is calculated; the text then
        // goes through `gravar`.
        const QVariant* celula = vazio ? c.Celula(*origem) : nullptr;
        if (celula)
            linha[size_t(campo->Coluna())] = campo->CelulaDe(*c.campo, *celula);
        else
            gravar(campo, c.Texto(*origem));
    };
    // an amount of the engine's row: its stored cell taken as it is where both fields store alike
    const auto gravarValor = [&](TField* f, const Decimal& d, const ColunaMotor* c = nullptr) {
        if (!vazio) {
            f->SetAsDecimal(d);
            return;
        }
        // A null engine cell is not copied: `d` is stored in its place. The zeros written without
        // a column take the same path.
        const QVariant* celula = c && c->decimal ? c->Celula(*origem) : nullptr;
        linha[size_t(f->Coluna())] = celula && celula->isValid() ? f->CelulaDe(*c->campo, *celula) : f->CelulaDecimal(d);
    };

    const QString textoProgresso = QString::fromLatin1(kTextoProgresso);
    for (saldo.First(); !saldo.Eof(); saldo.Next()) {
        if (FProgresso)
            FProgresso(textoProgresso);
        // Must be renewed on each row, before any of the writing lambdas that read through
        // `origem`.
        origem = saldo.CelulasAtuais();
        if (!origem)
            continue;
        const std::vector<QVariant>& e = *origem;
        TLinhaSaldoPlano l;
        l.conta = cConta.Numero(e);
        l.estab = int(cEstab.Numero(e));
        l.sintetica = int(cTipo.Numero(e)) == 1;
        l.classif = cClassif.Texto(e);
        l.saldoAnterior = cAnterior.Valor(e);
        l.debito = cDebito.Valor(e);
        l.credito = cCredito.Valor(e);
        // Tested before the movement and closing balance are read, as the filter needs neither.
        if (!PassaFiltro(m, l))
            continue;
        l.movimento = cMovimento.Valor(e);
        l.saldoAtual = cAtual.Valor(e);
        const qint64 conta = l.conta;
        const int estab = l.estab;
        const qint64 centro = FParam.GerarCentroCusto ? cCentro.Numero(e) : 0;
        // Rows without a cost centre never have CodigoCentroCusto written, so it stays null in the
        // result; the key must carry null too, since searching for 0 would miss them and append a
        // second row.
        const QVariant chaveCentro = centro ? QVariant(centro) : QVariant();
        // The values follow the field order of kIndiceBusca. A February row for account 1234 of
        // branch 1 finds the one January created and only adds its own month's columns and a new
        // closing balance.
        if (!vazio && resultado.FindKey({conta, estab, chaveCentro})) {
            resultado.Edit();
        } else {
            // The vector was moved away with the previous row, so it is sized again; cells not
            // written below stay null.
            if (vazio)
                linha.assign(colunas, QVariant());
            else
                resultado.Append();
            auto filial = filiais.find(estab);
            if (filial == filiais.end())
                filial = filiais.insert(estab, {constante(r.CodigoEstab, estab), constante(r.Filial, apelidos(estab))});
            gravarConstante(r.CodigoEstab, filial->first);
            gravarConstante(r.Filial, filial->second);
            gravarConstante(r.RelacionarFilial, relacionar);
            const QString& classif = l.classif;
            if (centro) {
                gravar(r.CodigoCentroCusto, centro);
                gravar(r.DescrCentroCusto, centros.value(centro));
                // The stored classification differs from the engine's here, so the cell cannot be
                // taken over as in the branch below.
                gravar(r.ClassifConta, Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif));
            } else {
                gravarTexto(r.ClassifConta, cClassif);
            }
            gravar(r.CodigoConta, conta);
            gravarConstante(r.TipoConta, l.sintetica ? sintetica : analitica);
            gravarTexto(r.DescrConta, cDescr);
            gravar(r.Filtros, Filtros(estab, conta));
            // a row first met in a later run had no balance before the period
            if (!primeiroMes)
                gravarValor(r.SaldoAnterior.operator->(), Decimal());
            // Comes before the run's own amounts are written below; zeroing afterwards would wipe
            // them.
            for (TField* f : mensais)
                gravarValor(f, Decimal());
        }
        if (primeiroMes)
            gravarValor(r.SaldoAnterior.operator->(), l.saldoAnterior, &cAnterior);
        // every run writes its closing balance: the latest run's stands
        gravarValor(r.SaldoAtual.operator->(), l.saldoAtual, &cAtual);
        gravarValor(debito, l.debito, &cDebito);
        gravarValor(credito, l.credito, &cCredito);
        gravarValor(movimento, l.movimento, &cMovimento);
        if (vazio)
            resultado.AdicionarLinhaCarregada(std::move(linha));
        else
            resultado.Post();
    }
}
